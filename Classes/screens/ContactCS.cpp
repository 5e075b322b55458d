#include "screens/ContactCS.h"

#include <algorithm>

#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemLabel.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "screens/PlayerSuggestion.h"
#include "screens/ScreenKit.h"
#include "ui/MenuItemBoxWithIconAndLabel.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "ContactCS";
}

ContactCS* ContactCS::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<ContactCS>(actType, point);
}

bool ContactCS::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(14), false, point)) return false;
    const engine::Size size = getContentSize();
    std::vector<engine::MenuItem*> lines;
    for (int i = 0; i < 3; ++i) {
        engine::LabelTTF* label = ScreenKit::ttf(ScreenKit::text(25 + i), 24, engine::Color3B(70, 45, 20));
        if (!label) return false;
        auto* item = engine::MenuItemLabel::create(
            label, [this](engine::Ref*) { ScreenKit::notice(this, ScreenKit::text(94), 3000); });
        item->setName("contact.line." + std::to_string(i + 1));
        item->setAnchorPoint(engine::Vec2(0, 0.5f));
        item->setPosition(engine::Vec2(0, size.height - UiKit::points(115 + 45 * i)));
        lines.push_back(item);
    }
    // The lines start at one left edge, the block centred on the board and shrunk alike when its
    // widest line would come nearer the board's rim than a margin.
    float widest = 0;
    for (const engine::MenuItem* line : lines) widest = std::max(widest, line->getContentSize().width);
    const float across = size.width - 2 * UiKit::points(70);
    const float scale = widest > across && widest > 0 ? across / widest : 1.0f;
    for (engine::MenuItem* line : lines) {
        line->setScale(scale);
        line->setPositionX((size.width - widest * scale) / 2);
    }
    engine::Menu* menu = engine::Menu::createWithArray(lines);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 3);

    engine::Sprite* plate = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    engine::Sprite* icon = UiKit::sprite("IconSubmitSuggestions.png", kModule);
    if (!plate || !icon) return false;
    auto* box = MenuItemBoxWithIconAndLabel::create(
        plate, icon, ScreenKit::bmf(ScreenKit::text(12), "UIElement/Font/Font_Board_Content.fnt", 0.8f),
        [this](engine::Ref*) { openSuggestion(); });
    if (!box) return false;
    box->setName("contact.suggest");
    ScreenKit::lowerIcon(box);
    // The box takes the room left under the last line, shrunk to it, so that it covers none of
    // the lines above it.
    const engine::MenuItem* last = lines.back();
    const float lineBottom = last->getPositionY() - last->getContentSize().height / 2;
    const float bottom = UiKit::points(24);
    const float room = lineBottom - UiKit::points(12) - bottom;
    const float height = box->getContentSize().height;
    if (height > room && room > 0.0f) box->setScale(room / height);
    engine::Menu* boxMenu = engine::Menu::create(box);
    boxMenu->setPosition(engine::Vec2(size.width / 2, bottom + std::min(room, height) / 2));
    addChild(boxMenu, 3);
    return true;
}

// The suggestion window goes to the parent layer, 100 z-steps above this window, so it covers it.
// Without a GameLayerBase parent only the sound plays.
void ContactCS::openSuggestion() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    if (!layer) return;
    if (PlayerSuggestion* window = PlayerSuggestion::create(ActType_Scaling, engine::Vec2::ZERO))
        window->playAppearAction(ActType_Scaling, layer, getZOrder() + 100, engine::Vec2::ZERO);
}
