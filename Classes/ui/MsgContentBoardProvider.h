#pragma once

#include "engine/core/Types.h"

namespace engine {
class Scale9Sprite;
}

// The six nine-slice boards behind windows and boxes.
enum MsgBoxBoardType {
    MsgBoxBoard_A = 0,  // "MsgBox_A.png": dark, gold edge
    MsgBoxBoard_B = 1,  // "MsgBox_B.png": light (transparent and edge boxes)
    MsgBoxBoard_C = 2,  // "MsgBox_C.png": light, deep frame (solid boxes, big windows)
    MsgBoxBoard_D = 3,  // "MsgBox_D.png": blue
    MsgBoxBoard_E = 4,  // "MsgBox_E.png": green
    MsgBoxBoard_F = 5,  // "MsgBox_F.png": wide frame (new-style windows)
};

// Builds the boards from the common sheet's frames with their cap insets.
class MsgContentBoardProvider {
public:
    static MsgContentBoardProvider* getInstance();

    // A board of `size` plus the extra width and height (points), or null for an unknown type or
    // a frame that is not loaded (logged).
    engine::Scale9Sprite* getMsgBoard(int type, const engine::Size& size, float extraWidth = 0.0f,
                                      float extraHeight = 0.0f) const;

    // The frame name of a board type, or null for an unknown type.
    static const char* frameName(int type);

private:
    MsgContentBoardProvider() = default;
};
