/*
 * Turns the bytes of a PNG into rows of 0xRRGGBB values. One pass over the chunks gathers the
 * header fields, the palette and the joined IDAT data; only after it is the header judged, the
 * data inflated and each packed index looked up in the palette. The image is returned only when
 * every pixel was found, so rgb then holds width times height values.
 */
#include "tests/linux/png_pixels.h"

#include <dlfcn.h>

#include <stdexcept>

namespace testing_support {
namespace {

// zlib's uncompress(), with its own signature.
using Uncompress = int (*)(unsigned char* destination, unsigned long* destinationLength, const unsigned char* source,
                           unsigned long sourceLength);

Uncompress findUncompress() {
    // Loaded on the first call and kept for the rest of the process. A failed load is kept too, so
    // later calls throw again without another try.
    static void* const zlib = ::dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
    if (zlib == nullptr) throw std::runtime_error("libz.so.1 is not installed");
    return reinterpret_cast<Uncompress>(::dlsym(zlib, "uncompress"));
}

// Most significant byte first: 00 00 02 80 gives 640. The cast keeps bytes of 0x80 and above from
// sign-extending over the bits already gathered.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("the PNG ends inside a chunk");
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

PngPixels decodePng(const std::string& bytes) {
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) throw std::runtime_error("not a PNG file");
    PngPixels image;
    std::size_t depth = 0;  // bits per pixel
    int colourType = -1, interlace = 0;
    std::vector<std::uint32_t> palette;
    std::string compressed;
    for (std::size_t at = 8; at < bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        // Twelve bytes surround the body: length, type and CRC, four each. The check is needed
        // because substr would silently return a shorter body.
        if (at + 12 + length > bytes.size()) throw std::runtime_error("the PNG ends inside a chunk");
        const std::string body = bytes.substr(at + 8, length);
        at += 12 + length;
        if (type == "IHDR" && length == 13) {
            image.width = static_cast<int>(bigEndian(body, 0));
            image.height = static_cast<int>(bigEndian(body, 4));
            depth = static_cast<unsigned char>(body[8]);
            colourType = static_cast<unsigned char>(body[9]);
            interlace = static_cast<unsigned char>(body[12]);
        } else if (type == "PLTE") {
            const auto byteAt = [&body](std::size_t i) -> std::uint32_t { return static_cast<unsigned char>(body[i]); };
            for (std::size_t i = 0; i + 2 < body.size(); i += 3)
                palette.push_back(byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2));
        } else if (type == "IDAT") {
            compressed += body;
        }
    }
    // Without a 13-byte IHDR the colour type is still -1 here, so such a file is refused as well.
    const bool indexed = colourType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8);
    if (!indexed || interlace != 0 || image.width <= 0 || image.height <= 0)
        throw std::runtime_error("a kind of PNG this decoder does not read");
    // Rows are rounded up to whole bytes: 3 pixels of 4 bits make (12 + 7) / 8 = 2.
    const std::size_t stride = (static_cast<std::size_t>(image.width) * depth + 7) / 8;
    std::vector<unsigned char> raw(static_cast<std::size_t>(image.height) * (stride + 1));
    // Goes in as the room in raw and comes back as the bytes inflated, so data that is too short
    // is caught too.
    unsigned long rawLength = raw.size();
    if (findUncompress()(raw.data(), &rawLength, reinterpret_cast<const unsigned char*>(compressed.data()),
                         compressed.size()) != 0 ||
        rawLength != raw.size())
        throw std::runtime_error("the PNG's image data does not inflate to its size");
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        // Each row starts with its filter; libansilove (through libgd)
        // writes every row unfiltered, and nothing else is read here.
        if (raw[y * (stride + 1)] != 0) throw std::runtime_error("a filtered PNG row");
        const unsigned char* row = raw.data() + y * (stride + 1) + 1;
        for (std::size_t x = 0; x < static_cast<std::size_t>(image.width); ++x) {
            const std::size_t bit = x * depth;
            // The leftmost pixel has the highest bits. At depth 4, x = 1 gives bit 4, a shift of 8
            // - 4 - 4 = 0 and a mask of 15, so byte 0x12 yields 2.
            const unsigned index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
            if (index >= palette.size()) throw std::runtime_error("a PNG pixel outside its palette");
            image.rgb.push_back(palette[index]);
        }
    }
    return image;
}

}  // namespace testing_support
