#include "screens/LookOverSuggestion.h"

#include "engine/draw/LabelTTF.h"
#include "screens/ScreenKit.h"
#include "ui/UiKit.h"

LookOverSuggestion* LookOverSuggestion::create(int actType, const engine::Vec2& point,
                                               const std::string& suggestion, const std::string& reply) {
    auto* window = new LookOverSuggestion();
    window->setMaskWanted(true);
    window->suggestion_ = suggestion;
    window->reply_ = reply;
    if (window->init(actType, point)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool LookOverSuggestion::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(11), false, point)) return false;
    const engine::Color3B heading(110, 20, 10);
    const engine::Color3B ink(45, 45, 45);
    float y = getContentSize().height - UiKit::points(90);
    const std::pair<std::string, engine::Color3B> parts[] = {
        {ScreenKit::text(129), heading},
        {suggestion_, ink},
        {ScreenKit::text(130), heading},
        {reply_.empty() ? ScreenKit::text(131) : reply_, ink}};
    for (const auto& [text, colour] : parts) {
        engine::LabelTTF* label = ScreenKit::ttf(text, 24, colour, 600);
        if (!label) return false;
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setPosition(engine::Vec2(UiKit::points(70), y));
        addChild(label, 3);
        y -= label->getContentSize().height + UiKit::points(10);
    }
    return true;
}
