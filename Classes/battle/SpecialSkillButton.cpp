#include "battle/SpecialSkillButton.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/BattleAirStrike.h"
#include "battle/BattleHud.h"
#include "battle/GameScene.h"
#include "battle/Weapon.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/Animate.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieArt.h"

namespace {

constexpr int kIconPulseAction = 0x5c1;  // the action tag of the card picture's pulse

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

unsigned cardsInStore() {
    return static_cast<unsigned>(storage()->getVectorOfSpecialSkillInfo().size());
}

}  // namespace

SpecialSkillButton* SpecialSkillButton::create(const char* picture, SkillCardType type, GameScene* battle,
                                               float coolDown) {
    return engine::createWith<SpecialSkillButton>(
        [&](SpecialSkillButton& button) { return button.init(picture, type, battle, coolDown); });
}

bool SpecialSkillButton::init(const char* picture, SkillCardType type, GameScene* battle, float coolDown) {
    if (!GameLayerBase::init() || picture == nullptr || battle == nullptr) return false;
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
    item_ = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { skillClickCallBack(); });
    item_->setName("battle.airstrike");
    engine::Menu* menu = engine::Menu::create(item_, nullptr);
    addChild(menu, 2, kTagMenu);
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    count_ = engine::LabelBMFont::create("0", "UIElement/Font/Maninumber.fnt");
    if (count_ != nullptr) {
        count_->setScale(0.7f);
        addChild(count_, 10, kTagCount);
    }
    // The rest after a launch: a shade of the card's own outline sweeps off it like a clock hand.
    engine::Sprite* shade = ZombieArt::frameSprite(picture);
    shade->setColor(engine::Color3B(0, 0, 0));
    shade->setOpacity(170);
    coolDownTimer_ = engine::ProgressTimer::create(shade);
    coolDownTimer_->setType(engine::ProgressTimer::Type::RADIAL);
    coolDownTimer_->setReverseProgress(true);
    coolDownTimer_->setVisible(false);
    addChild(coolDownTimer_, 100, kTagCoolDown);
    // The layer is placed by its centre, and its box (where its touches are taken) is the plate's.
    const engine::Size plate = blue_->getContentSize();
    const engine::Size card = normal->getContentSize();
    const engine::Size size(std::max(plate.width, card.width), std::max(plate.height, card.height));
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    for (engine::Node* child : {static_cast<engine::Node*>(blue_), static_cast<engine::Node*>(red_),
                                static_cast<engine::Node*>(menu), static_cast<engine::Node*>(coolDownTimer_)})
        child->setPosition(centre);
    // The count stands beside the card's lower right corner, where it covers none of the card.
    if (count_ != nullptr) {
        count_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        count_->setPosition(centre.x + card.width / 2.0f + 2.0f / s, centre.y - card.height / 2.0f);
    }
    changeMenuIconStatus();
    scheduleUpdate();
    return true;
}

// ------------------------------------------------------------------------------------ the display

void SpecialSkillButton::changeMenuIconStatus() {
    const unsigned cards = cardsInStore();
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

void SpecialSkillButton::SpecialSkillIconScale() {
    if (iconScaling_ || item_ == nullptr) return;
    iconScaling_ = true;
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.3f, 1.0f)));
    pulse->setTag(kIconPulseAction);
    item_->runAction(pulse);
}

void SpecialSkillButton::StopSpecialSkillIconScale() {
    if (!iconScaling_ || item_ == nullptr) return;
    iconScaling_ = false;
    item_->stopActionByTag(kIconPulseAction);
    item_->setScale(1.0f);
}

void SpecialSkillButton::setPressable(bool pressable) {
    if (item_ != nullptr) item_->setEnabled(pressable);
}

void SpecialSkillButton::update(float dt) {
    if (coolDownLeft_ > 0) {
        coolDownLeft_ = std::max(0.0f, coolDownLeft_ - dt);
        coolDownTimer_->setPercentage(coolDown_ > 0 ? coolDownLeft_ / coolDown_ * 100.0f : 0.0f);
        if (coolDownLeft_ <= 0) coolDownEnded();
    }
    dataBuffer.clear();
    dataBuffer << static_cast<uint32_t>(storage()->getGloabalCurPlayerCoins());
    dataBuffer << static_cast<uint32_t>(cardsInStore());
    GameLayerBase::update(dt);
}

void SpecialSkillButton::reload() {
    changeMenuIconStatus();
}

void SpecialSkillButton::coolDownEnded() {
    coolDownTimer_->setVisible(false);
    engine::Sprite* flash = ZombieArt::frameSprite("skillLightTencil.png");
    flash->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    flash->setVisible(false);
    addChild(flash, 101);
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                              engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}

// ---------------------------------------------------------------------------- press and launch

void SpecialSkillButton::skillClickCallBack() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    if (battle_->isSunflowerRunning()) {
        battle_->getHud().showSpecialSkillNotice(173, GameScene::kTagNoticeSunflower);
        return;
    }
    battle_->setSkillCardGuide(false);
    if (skillArmed_ || battle_->isAirStrikeRunning() || coolDownLeft_ > 0) return;
    if (cardsInStore() > 0) skillprepare(SpecialSkillFromType_Card);
}

void SpecialSkillButton::skillprepare(SpecialSkillFromType source) {
    skillArmed_ = true;
    source_ = source;
    weaponBefore_ = battle_->getWeaponMani();
    maniBefore_ = CurrentMani;
    battle_->setWeapon(BattleAirStrike::kStrikeWeaponCost);
    if (source == SpecialSkillFromType_Card && cardsInStore() > 0)
        battle_->setMani(
            static_cast<unsigned>(storage()->getVectorOfSpecialSkillInfo().front().skillMani.getInt()));
    showArmedPictures();
}

void SpecialSkillButton::showArmedPictures() {
    const Weapon* weapon = battle_->getCurrentWeapon();
    if (weapon != nullptr && weapon->getSprite()) {
        engine::Sprite* twin = ZombieArt::frameSprite("doubelWeapon_1.png");
        twin->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        const engine::Vec2 at = weapon->getSprite()->getPosition();
        twin->setPosition(at.x, at.y - 0.2f * weapon->getSprite()->getContentSize().height);
        if (engine::Animate* loop = ZombieArt::frameAnimate("doubelWeapon_%d.png", 1, 4, 0.1f))
            twin->runAction(engine::RepeatForever::create(loop));
        battle_->addChild(twin, 2001, GameScene::kTagStrikeWeapon);
    }
    const engine::Size size = battle_->getDesignSize();
    engine::Sprite* finger = ZombieArt::frameSprite("guidefinger.png");
    finger->setRotation(-90);
    finger->setPosition(size.width / 2.0f, size.height / 2.0f);
    finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f))));
    battle_->addChild(finger, 2001, GameScene::kTagStrikeFinger);
}

void SpecialSkillButton::removeArmedPictures() {
    for (int tag : {GameScene::kTagStrikeWeapon, GameScene::kTagStrikeFinger})
        if (battle_->getChildByTag(tag) != nullptr) battle_->removeChildByTag(tag);
}

bool SpecialSkillButton::startIfArmed() {
    if (!skillArmed_) return false;
    skillStart();
    return true;
}

void SpecialSkillButton::skillStart() {
    skillArmed_ = false;
    battle_->selectWeapon(weaponBefore_);
    if (source_ == SpecialSkillFromType_Card) battle_->setMani(maniBefore_);
    removeArmedPictures();
    setPressable(false);
    coolDownLeft_ = coolDown_;
    coolDownTimer_->setPercentage(100.0f);
    coolDownTimer_->setVisible(coolDown_ > 0);
    GameStorageManager::getInstance()->getAchievements().noteSkillUsed();
    if (source_ == SpecialSkillFromType_Card)
        battle_->playAirPlayAttackSkill();
    else
        battle_->playSpecialSkillDirect(type_);
}
