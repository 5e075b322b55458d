#pragma once

#include <functional>
#include <string>

#include "engine/core/Types.h"

namespace engine {
class Node;
}
class TransparentMsgBox;

// The battle's notices and its exit question, built from the toolkit's message boxes. A notice
// carries its tag on the battle while it shows, so the battle can keep one of a kind at a time.
class BattleNotice {
public:
    // A text board (message board kind 1; 25 x (bytes / 3) + 25 by 45 points, margins 20) centred
    // at `at`, closing itself after `seconds`.
    static TransparentMsgBox* showBoard(engine::Node* parent, const std::string& text, int tag, float seconds,
                                        const engine::Vec2& at);
    // A text label in a transparent box, its text centred on at.x, closing after `seconds`.
    static TransparentMsgBox* showLine(engine::Node* parent, const std::string& text, int tag, float seconds,
                                       const engine::Vec2& at);
    // A modal OK / Cancel question in the screen centre ("box.ok", "box.cancel"): OK runs `onOk`,
    // Cancel closes it; closing clears the back-key flag.
    static TransparentMsgBox* showQuestion(engine::Node* parent, const std::string& text, int tag,
                                           std::function<void()> onOk);
};
