#pragma once
// The pixels of a PNG file, decoded here so that two renderings can be
// compared pixel by pixel whatever compression they were saved with. zlib,
// present on every Debian system, is loaded at run time for the inflating.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
    bool operator==(const PngPixels&) const = default;
};

// Decodes a non-interlaced, unfiltered PNG of palette colours (1 to 8 bits
// a pixel), as libansilove writes them; throws std::runtime_error on
// anything else or on a damaged file.
PngPixels decodePng(const std::string& bytes);

}  // namespace testing_support
