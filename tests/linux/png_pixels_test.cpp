#include "tests/linux/png_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using testing_support::decodePng;

std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A chunk; the decoder does not check the CRC, so it is left zero.
std::string chunk(const std::string& type, const std::string& body) {
    return bigEndian(static_cast<std::uint32_t>(body.size())) + type + body + bigEndian(0);
}

// The bytes as a zlib stream of one stored block, with its Adler-32.
std::string stored(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    const auto size = static_cast<std::uint16_t>(bytes.size());
    return std::string("\x78\x01\x01", 3) + static_cast<char>(size) + static_cast<char>(size >> 8) +
           static_cast<char>(~size) + static_cast<char>(~size >> 8) + bytes + bigEndian(b << 16 | a);
}

// A 3 x 2 picture in 4-bit palette colours: each byte holds two pixels,
// the left one in its high half.
std::string threeByTwo(char filter) {
    const std::string header = bigEndian(3) + bigEndian(2) + std::string("\x04\x03\x00\x00\x00", 5);
    const std::string palette("\x00\x00\x00\xAA\x00\x00\x00\xAA\x00\xFF\xFF\x55", 12);
    const std::string rows = std::string(1, filter) + std::string("\x12\x30", 2) + std::string(1, filter) +
                             std::string("\x01\x20", 2);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("PLTE", palette) +
           chunk("IDAT", stored(rows)) + chunk("IEND", "");
}

TEST(PngPixels, FourBitPixelsComeLeftFirstThroughThePalette) {
    const testing_support::PngPixels image = decodePng(threeByTwo('\0'));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgb, (std::vector<std::uint32_t>{0xAA0000, 0x00AA00, 0xFFFF55, 0x000000, 0xAA0000, 0x00AA00}));
}

TEST(PngPixels, WhatItCannotReadIsAnError) {
    EXPECT_THROW(decodePng("GIF89a"), std::runtime_error);
    EXPECT_THROW(decodePng(threeByTwo('\1')), std::runtime_error);
    EXPECT_THROW(decodePng(threeByTwo('\0').substr(0, 40)), std::runtime_error);
}

}  // namespace
