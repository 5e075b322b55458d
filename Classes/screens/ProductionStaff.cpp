#include "screens/ProductionStaff.h"

#include "engine/draw/LabelTTF.h"
#include "screens/ScreenKit.h"
#include "ui/UiKit.h"

ProductionStaff* ProductionStaff::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<ProductionStaff>(actType, point);
}

bool ProductionStaff::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(16), false, point)) return false;
    engine::LabelTTF* text = ScreenKit::ttf(ScreenKit::text(33), 25, engine::Color3B(120, 100, 80), 560);
    // Fails the whole window instead of leaving a title over an empty box.
    if (!text) return false;
    // Centres the lines within the text block; the position below places just the block.
    text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setPosition(
        engine::Vec2(getContentSize().width / 2, getContentSize().height / 2 - UiKit::points(20)));
    addChild(text, 3);
    return true;
}
