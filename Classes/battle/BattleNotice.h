#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"
#include "engine/core/Types.h"

namespace engine {
class LabelTTF;
}

// The battle's notices and its exit question: a text on a message board that scales in, closes
// itself after a time (notices) or offers OK and Cancel ("box.ok", "box.cancel"). A notice's tag is
// on the battle while it shows, so the same notice is never shown twice at once.
class BattleNotice : public GameLayerBase, public InspectableWindow {
public:
    // A text board (25 x (bytes / 3) + 25 by 45 points) centred at `at`, gone after `seconds`.
    static BattleNotice* showBoard(GameLayerBase* parent, const std::string& text, int tag, float seconds,
                                   const engine::Vec2& at);
    // A one-line notice whose left edge sits so that the text is centred on at.x.
    static BattleNotice* showLine(GameLayerBase* parent, const std::string& text, int tag, float seconds,
                                  const engine::Vec2& at);
    // A modal question in the screen centre: OK runs `onOk`, Cancel closes it. Closing clears the
    // back-key flag.
    static BattleNotice* showQuestion(GameLayerBase* parent, const std::string& text, int tag,
                                      std::function<void()> onOk);

    bool init(const std::string& text, float fontSize, const engine::Size& board, bool question);
    void close();

    std::string inspectClass() const override { return "TransparentMsgBox"; }
    std::vector<std::string> inspectTexts() const override { return {text_}; }

    BattleNotice() = default;

private:
    using GameLayerBase::init;
    std::string text_;
    std::function<void()> onOk_;
    bool closing_ = false;
};
