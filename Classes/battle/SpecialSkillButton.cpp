#include "battle/SpecialSkillButton.h"

#include <algorithm>
#include <string>

#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "zombie/ZombieArt.h"

SpecialSkillButton* SpecialSkillButton::create(const char* picture, SkillCardType type, GameScene* battle,
                                               float coolDown, std::function<void()> onClick) {
    return engine::createWith<SpecialSkillButton>([&](SpecialSkillButton& button) {
        return button.init(picture, type, battle, coolDown, std::move(onClick));
    });
}

bool SpecialSkillButton::init(const char* picture, SkillCardType type, GameScene* battle, float coolDown,
                              std::function<void()> onClick) {
    if (!GameLayerBase::init() || picture == nullptr) return false;
    battle_ = battle;
    type_ = type;
    coolDown_ = coolDown;
    blue_ = ZombieArt::frameSprite("SkillIconBlue.png");
    red_ = ZombieArt::frameSprite("SkillIconRed.png");
    addChild(blue_, 1, kTagBlueIcon);
    addChild(red_, 1, kTagRedIcon);
    engine::Sprite* normal = ZombieArt::frameSprite(picture);
    engine::Sprite* pressed = ZombieArt::frameSprite(picture);
    pressed->setColor(engine::Color3B(180, 180, 180));
    item_ = engine::MenuItemSprite::create(normal, pressed, [onClick](engine::Ref*) {
        if (onClick) onClick();
    });
    item_->setName("battle.airstrike");
    engine::Menu* menu = engine::Menu::create(item_, nullptr);
    menu->setPosition(0, 0);
    addChild(menu, 2, kTagMenu);
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    count_ = engine::LabelBMFont::create("0", "UIElement/Font/Maninumber.fnt");
    if (count_ != nullptr) {
        count_->setScale(0.7f);
        count_->setPosition(28.0f / s, -28.0f / s);
        addChild(count_, 10, kTagCount);
    }
    // The layer is placed by its centre, and its box (where its touches are taken) is the plate's.
    const engine::Size plate = blue_->getContentSize();
    const engine::Size card = normal->getContentSize();
    const engine::Size size(std::max(plate.width, card.width), std::max(plate.height, card.height));
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    blue_->setPosition(centre);
    red_->setPosition(centre);
    menu->setPosition(centre);
    if (count_ != nullptr) count_->setPosition(centre.x + 28.0f / s, centre.y - 28.0f / s);
    changeMenuIconStatus(0);
    return true;
}

void SpecialSkillButton::changeMenuIconStatus(unsigned cards) {
    if (drawn_ && cards == cards_) return;
    drawn_ = true;
    cards_ = cards;
    blue_->setVisible(cards > 0);
    red_->setVisible(cards == 0);
    if (count_ != nullptr) {
        count_->setString(std::to_string(cards));
        count_->setVisible(cards > 0);
    }
}

void SpecialSkillButton::setPressable(bool pressable) {
    if (item_ != nullptr) item_->setEnabled(pressable);
}
