#pragma once

#include "ui/WindowsA.h"

// One suggestion and the studio's reply, whole, on a page that scrolls when it is long.
class LookOverSuggestion : public WindowsA {
public:
    static LookOverSuggestion* create(int actType, const engine::Vec2& point, const std::string& suggestion,
                                      const std::string& reply);
    bool init(int actType, const engine::Vec2& point) override;
    std::string inspectClass() const override { return "LookOverSuggestion"; }

private:
    using GameLayerBase::init;
    std::string suggestion_;
    std::string reply_;
};
