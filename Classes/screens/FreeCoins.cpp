#include "screens/FreeCoins.h"

#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "screens/ExchangeCodeLayer.h"
#include "screens/ScreenKit.h"
#include "ui/MenuItemBoxWithIconAndLabel.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "FreeCoins";
}

FreeCoins* FreeCoins::create(int actType, const engine::Vec2& point) {
    auto* window = new FreeCoins();
    window->setMaskWanted(true);
    if (window->init(actType, point)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool FreeCoins::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(24), false, point)) return false;
    engine::Sprite* plate = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    engine::Sprite* icon = UiKit::sprite("IconExchangeCode.png", kModule);
    if (!plate || !icon) return false;
    auto* box = MenuItemBoxWithIconAndLabel::create(
        plate, icon, ScreenKit::bmf(ScreenKit::text(149), "UIElement/Font/Font_Board_Content.fnt", 0.8f),
        [this](engine::Ref*) { openExchangeCode(); });
    if (!box) return false;
    box->setName("freecoins.exchange");
    box->setScale(0.8f);
    engine::Menu* menu = engine::Menu::create(box);
    menu->setPosition(
        engine::Vec2(getContentSize().width / 2, getContentSize().height / 2 - UiKit::points(20)));
    addChild(menu, 3);
    return true;
}

void FreeCoins::openExchangeCode() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    ExchangeCodeLayer* window = ExchangeCodeLayer::create(ActType_Scaling, engine::Vec2::ZERO);
    if (layer && window)
        window->playAppearAction(ActType_Scaling, layer, getZOrder() + 10, engine::Vec2::ZERO);
}
