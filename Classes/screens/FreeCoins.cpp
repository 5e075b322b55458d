#include "screens/FreeCoins.h"

#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "screens/ExchangeCodeLayer.h"
#include "screens/GivingFeedback.h"
#include "screens/InteractionMission.h"
#include "screens/ScreenKit.h"
#include "ui/MenuItemBoxWithIconAndLabel.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "FreeCoins";
constexpr float kBoxScale = 0.8f;
}  // namespace

FreeCoins* FreeCoins::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<FreeCoins>(actType, point);
}

bool FreeCoins::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(24), false, point)) return false;
    // One row per box, shown in this order; `label` is a string id. A further box needs a row here
    // and a method without parameters.
    struct Box {
        const char* icon;
        int label;
        const char* name;
        void (FreeCoins::*open)();
    };
    const Box boxes[] = {{"IconInteractionMission.png", 7, "freecoins.share", &FreeCoins::openShareMission},
                         {"IconGivingFeedback.png", 9, "freecoins.feedback", &FreeCoins::openGivingFeedback},
                         {"IconExchangeCode.png", 149, "freecoins.exchange", &FreeCoins::openExchangeCode}};
    std::vector<engine::MenuItem*> items;
    for (const Box& b : boxes) {
        engine::Sprite* plate = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
        engine::Sprite* icon = UiKit::sprite(b.icon, kModule);
        // One missing picture fails the whole window instead of leaving a gap in the row.
        if (!plate || !icon) return false;
        // Copied because the handler runs long after init() has returned, when the table and `b`
        // no longer exist.
        auto open = b.open;
        auto* box = MenuItemBoxWithIconAndLabel::create(
            plate, icon,
            ScreenKit::bmf(ScreenKit::text(b.label), "UIElement/Font/Font_Board_Content.fnt", 0.8f),
            [this, open](engine::Ref*) {
                // Without this check a tap during the closing animation could still open a window
                // over a hub that is going away.
                if (isClosing() || isCloseRequested()) return;
                SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
                (this->*open)();
            });
        if (!box) return false;
        box->setName(b.name);
        box->setScale(kBoxScale);
        ScreenKit::lowerIcon(box);
        items.push_back(box);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->alignItemsHorizontally(UiKit::points(40));
    menu->setPosition(
        engine::Vec2(getContentSize().width / 2, getContentSize().height / 2 - UiKit::points(20)));
    addChild(menu, 3);
    return true;
}

// Does nothing when this window has no GameLayerBase parent or when `window` is null, so callers
// can pass the result of create() unchecked. The z-order is taken from this window, 10 above it,
// so the new one covers the hub.
void FreeCoins::openOver(WindowsA* window) {
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    if (layer && window)
        window->playAppearAction(ActType_Scaling, layer, getZOrder() + 10, engine::Vec2::ZERO);
}

void FreeCoins::openShareMission() {
    openOver(InteractionMission::create(ActType_Scaling, engine::Vec2::ZERO));
}

void FreeCoins::openGivingFeedback() {
    GivingFeedback* window = GivingFeedback::create(ActType_Scaling, engine::Vec2::ZERO);
    // This null check is needed in addition to the one in openOver(): without a window the server
    // must not be asked for rewards.
    if (!window) return;
    openOver(window);
    GivingFeedback::checkPendingRewards();
}

void FreeCoins::openExchangeCode() {
    openOver(ExchangeCodeLayer::create(ActType_Scaling, engine::Vec2::ZERO));
}
