#pragma once

#include <string>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"
#include "engine/core/Types.h"

// A short text on a light board that closes itself after a few seconds (the main menu's
// "no network" notice). It takes no touches.
class PromptNotice : public GameLayerBase, public InspectableWindow {
public:
    // Shows `text` in `fontSize`-point text centred at `position` on `parent` and removes it after
    // `seconds`. Answers the notice (owned by `parent`), or null without a parent.
    static PromptNotice* show(engine::Node* parent, const std::string& text, float fontSize,
                              const engine::Vec2& position, float seconds, int zOrder);

    bool init(const std::string& text, float fontSize);

    std::string inspectClass() const override { return "PromptNotice"; }
    std::vector<std::string> inspectTexts() const override { return {text_}; }

private:
    using GameLayerBase::init;
    std::string text_;
};
