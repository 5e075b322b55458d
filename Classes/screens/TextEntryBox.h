#pragma once

#include <cstdint>

#include "engine/core/Types.h"

namespace engine {
class Node;
}
class CursorTextField;

// The edit box that the exchange-code and suggestion windows type into: the box picture, the text
// field on it and an invisible button over the box whose tap gives the field the keyboard (the
// field itself takes no taps).
class TextEntryBox {
public:
    struct Options {
        engine::Vec2 centre;
        // The box's size in design points; zero keeps the picture's own size.
        engine::Size boxSize = engine::Size::ZERO;
        // The field wraps inside this share of the box (0: one line, no wrapping).
        float textShare = 0.0f;
        std::uint8_t maxLength = 0;  // bytes; 0: no limit
        const char* name = "";       // the opener's automation name
    };

    // Adds the box to `window` (z 2 to 4); null when a picture or the field cannot be made.
    static CursorTextField* add(engine::Node* window, const Options& options, const char* module);
};
