#pragma once

#include <cstdint>

// How a number strip picture is cut: one glyph per row, each row `width` x `height` points, the
// first row at the top.
struct TextureInfo {
    float width = 0.0f;               // glyph width (points)
    float height = 0.0f;              // glyph height (points)
    float prefixBaseY = 0.0f;         // top of the prefix glyph's row block
    float rowGap = 0.0f;              // space between rows
    std::int32_t prefixRow = 0;       // row of the prefix glyph ("+" or "x")
    std::int32_t digitRowOffset = 0;  // row of "0"
};
