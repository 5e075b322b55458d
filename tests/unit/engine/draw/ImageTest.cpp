// Decoding pictures from bytes that may come from the network: what is refused before the decoder
// sees it, and that real pictures still decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data, std::uint32_t claimedLength) {
    put32(out, claimedLength);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, 0);  // the checksum: these pictures are refused before it matters
}

// A PNG signature, an IHDR of the given size and `rest` appended.
Bytes png(std::uint32_t width, std::uint32_t height, const Bytes& rest) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", header, 13);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// The start of a baseline JPEG whose frame header claims the given size.
Bytes jpeg(std::uint16_t width, std::uint16_t height) {
    return {0xFF,
            0xD8,
            0xFF,
            0xE0,
            0x00,
            0x04,
            0x00,
            0x00,
            0xFF,
            0xC0,
            0x00,
            0x0B,
            0x08,
            static_cast<unsigned char>(height >> 8),
            static_cast<unsigned char>(height),
            static_cast<unsigned char>(width >> 8),
            static_cast<unsigned char>(width),
            0x01,
            0x01,
            0x11,
            0x00};
}

// JPEG's first bytes, then an SVG drawing the decoder's own detection would find and draw.
Bytes svgInJpeg() {
    const std::string drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    // Built in one go: GCC 12 at -O2 takes an insert after a three-byte start for a write past it.
    Bytes bytes(3 + drawing.size());
    bytes[0] = 0xFF;
    bytes[1] = 0xD8;
    bytes[2] = 0xFF;
    std::copy(drawing.begin(), drawing.end(), bytes.begin() + 3);
    return bytes;
}

// A whole 2 x 1 RGBA PNG: its pixels are read back after the decode.
Bytes realPng() {
    engine::RefPtr<engine::Image> source(
        engine::Image::createWithRawData({255, 0, 0, 255, 0, 0, 255, 128}, 2, 1));
    const std::string path = ::testing::TempDir() + "image-test.png";
    EXPECT_TRUE(source->saveToFile(path));
    FILE* file = std::fopen(path.c_str(), "rb");
    Bytes bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(file);
    return bytes;
}

}  // namespace

TEST(Image, BytesThatWouldStallOrFloodTheDecoderAreRefused) {
    Bytes endChunk;
    chunk(endChunk, "IEND", {}, 0);
    Bytes longChunk;
    chunk(longChunk, "cHRM", Bytes(32, 0), 0x7FFFFFF0);  // claims far more than follows
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a chunk past the end", png(3, 2, longChunk)},
        {"no last chunk", png(3, 2, {})},
        {"a PNG wider than a texture can be", png(100000, 2, endChunk)},
        {"a JPEG taller than a texture can be", jpeg(16, 60000)},
        {"neither PNG nor JPEG (the decoder would guess a header-less format)", Bytes(64, 0x11)},
        {"a damaged JPEG holding a drawing", svgInJpeg()},
    };
    for (const Case& c : cases) {
        engine::RefPtr<engine::Image> image(engine::Image::createWithImageData(c.bytes, "test"));
        EXPECT_FALSE(image) << c.what;
    }
}

TEST(Image, AWholePictureStillDecodes) {
    engine::RefPtr<engine::Image> image(engine::Image::createWithImageData(realPng(), "test"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getPixel(1, 0).b, 255);
    EXPECT_EQ(image->getPixel(1, 0).a, 128);
}
