#include "battle/BattleAirStrike.h"

#include <algorithm>

#include "battle/AirPlane.h"
#include "battle/BattleHud.h"
#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "battle/SpecialSkillCardSprite.h"
#include "battle/Weapon.h"
#include "data/BattleSettings.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieArt.h"

namespace {
GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}
}  // namespace

BattleAirStrike::BattleAirStrike(GameScene& battle, BattleHud& hud) : battle_(battle), hud_(hud) {}

void BattleAirStrike::step(float dt) {
    if (coolDown_ > 0) {
        coolDown_ = std::max(0.0f, coolDown_ - dt);
        hud_.showSpecialCoolDown(coolDown_ / kCoolDownSeconds);
        if (coolDown_ <= 0) hud_.flashSpecialReady();
    }
    const unsigned cards = static_cast<unsigned>(storage()->getVectorOfSpecialSkillInfo().size());
    // Out of coins for a shot with a card in store: the guide's cover points at the button until
    // the balance pays a shot again, or the button is pressed.
    const Weapon* weapon = battle_.getCurrentWeapon();
    const unsigned price = weapon != nullptr ? weapon->getCost() : 0;
    const bool broke = cards > 0 && price > 0 && !battle_.getRules().canPay(price, CurrentMani);
    const bool striking = battle_.isAirStrikeRunning();
    const bool coverWanted = broke && !striking && battle_.getDoubleGoldFlag() != CrySpellOn && !armed_;
    hud_.refreshSpecialButton(cards, coolDown_ <= 0 && !striking, coverWanted);
}

void BattleAirStrike::click() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    if (battle_.isSunflowerRunning()) {
        hud_.showSpecialSkillNotice(173, GameScene::kTagNoticeSunflower);
        return;
    }
    battle_.setSkillCardGuide(false);
    if (armed_ || battle_.isAirStrikeRunning() || coolDown_ > 0) return;
    if (!storage()->getVectorOfSpecialSkillInfo().empty()) prepare(0);
}

void BattleAirStrike::prepare(int source) {
    armed_ = true;
    source_ = source;
    weaponBefore_ = battle_.getWeaponMani();
    maniBefore_ = CurrentMani;
    battle_.setWeapon(kStrikeWeaponCost);
    if (source == 0 && !storage()->getVectorOfSpecialSkillInfo().empty())
        battle_.setMani(
            static_cast<unsigned>(storage()->getVectorOfSpecialSkillInfo().front().skillMani.getInt()));
    showArmedPictures();
}

void BattleAirStrike::showArmedPictures() {
    const Weapon* weapon = battle_.getCurrentWeapon();
    if (weapon != nullptr && weapon->getSprite()) {
        engine::Sprite* twin = ZombieArt::frameSprite("doubelWeapon_1.png");
        twin->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        const engine::Vec2 at = weapon->getSprite()->getPosition();
        twin->setPosition(at.x, at.y - 0.2f * weapon->getSprite()->getContentSize().height);
        if (engine::Animate* loop = ZombieArt::frameAnimate("doubelWeapon_%d.png", 1, 4, 0.1f))
            twin->runAction(engine::RepeatForever::create(loop));
        battle_.addChild(twin, 2001, GameScene::kTagStrikeWeapon);
    }
    const engine::Size size = battle_.getDesignSize();
    engine::Sprite* finger = ZombieArt::frameSprite("guidefinger.png");
    finger->setRotation(-90);
    finger->setPosition(size.width / 2.0f, size.height / 2.0f);
    finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f))));
    battle_.addChild(finger, 2001, GameScene::kTagStrikeFinger);
}

bool BattleAirStrike::launchIfArmed() {
    if (!armed_) return false;
    start();
    return true;
}

void BattleAirStrike::start() {
    armed_ = false;
    battle_.selectWeapon(weaponBefore_);
    if (source_ == 0) battle_.setMani(maniBefore_);
    for (int tag : {GameScene::kTagStrikeWeapon, GameScene::kTagStrikeFinger})
        if (battle_.getChildByTag(tag) != nullptr) battle_.removeChildByTag(tag);
    coolDown_ = kCoolDownSeconds;
    hud_.showSpecialCoolDown(1.0f);
    if (source_ == 0)
        playFromCard();
    else
        playDirect(1);
}

void BattleAirStrike::launchPlane(const SpecialSkillInfo& card) {
    const unsigned sound = SoundManager::getInstance()->PlaySoundEffect(Effect_AirAttack, false);
    AirPlane* plane = AirPlane::createAirPlane("Airplane.png", &battle_, card);
    if (plane == nullptr) return;
    const engine::Size size = battle_.getDesignSize();
    plane->getAirPlaenSprite()->setPosition(size.width, size.height / 2.0f);
    battle_.addChild(plane, 0, GameScene::kTagAirPlane);
    battle_.addChild(plane->getAirPlaenSprite(), AirPlane::kPlaneZOrder);
    plane->flyLine(5.0f, sound);
}

void BattleAirStrike::playFromCard() {
    auto& cards = storage()->getVectorOfSpecialSkillInfo();
    if (cards.empty()) return;
    SpecialSkillInfo card = cards.front();
    if (card.useCurMani.getInt() != 0) card.skillMani = CurrentMani;
    launchPlane(card);
    storage()->deleteSpecialSkillInfoFromVec();
}

void BattleAirStrike::playDirect(int cardType) {
    if (cardType != 1) return;
    launchPlane(SpecialSkillInfo(1, 1, CurrentMani, 1));
}

void BattleAirStrike::dropCard(int cardType) {
    if (cardType != 1) return;
    storage()->addSpecialSkillInfoToVec(1, 0, CurrentMani, 0);
    SpecialSkillCardSprite* card = SpecialSkillCardSprite::create("zadan.png", SkillCardType_AirStrike);
    if (card == nullptr) return;
    const engine::Vec2 at = battle_.weaponPosition();
    const Weapon* weapon = battle_.getCurrentWeapon();
    const float top = weapon != nullptr && weapon->getSprite()
                          ? weapon->getSprite()->getBoundingBox().getMaxY()
                          : at.y + 100.0f;
    card->setPosition(at.x, top + 250.0f);
    battle_.addChild(card, 3000);
    engine::RefPtr<GameScene> battle(&battle_);
    card->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.2f, engine::Vec2(0, -150.0f)), engine::DelayTime::create(0.5f),
        engine::MoveTo::create(1.0f, battle_.skillButtonPosition()), engine::CallFunc::create([battle] {
            if (engine::Node* special = battle->getChildByTag(GameScene::kTagSpecialSkill))
                special->setVisible(true);
            battle->showSkillCardCover(GameScene::kTagSkillCardCover);
        }),
        engine::RemoveSelf::create()));
}
