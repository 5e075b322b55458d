#include "battle/BattleAirStrike.h"

#include "battle/AirPlane.h"
#include "battle/BattleHud.h"
#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "battle/SpecialSkillButton.h"
#include "battle/SpecialSkillCardSprite.h"
#include "battle/Weapon.h"
#include "data/BattleSettings.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"

namespace {
GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}
}  // namespace

BattleAirStrike::BattleAirStrike(GameScene& battle, BattleHud& hud) : battle_(battle), hud_(hud) {}

SpecialSkillButton* BattleAirStrike::button() const {
    return dynamic_cast<SpecialSkillButton*>(battle_.getChildByTag(GameScene::kTagSpecialSkill));
}

void BattleAirStrike::step(float) {
    SpecialSkillButton* special = button();
    if (special == nullptr) return;
    const unsigned cards = static_cast<unsigned>(storage()->getVectorOfSpecialSkillInfo().size());
    // Out of coins for a shot with a card in store: the guide's cover points at the button until
    // the balance pays a shot again, or the button is pressed.
    const Weapon* weapon = battle_.getCurrentWeapon();
    const unsigned price = weapon != nullptr ? weapon->getCost() : 0;
    const bool broke = cards > 0 && price > 0 && !battle_.getRules().canPay(price, CurrentMani);
    const bool striking = battle_.isAirStrikeRunning();
    const bool coverWanted =
        broke && !striking && battle_.getDoubleGoldFlag() != CrySpellOn && !special->isArmed();
    hud_.refreshSpecialButton(cards, special->getCoolDownLeft() <= 0 && !striking, coverWanted);
    if (coverWanted)
        special->SpecialSkillIconScale();
    else
        special->StopSpecialSkillIconScale();
}

void BattleAirStrike::click() {
    if (SpecialSkillButton* special = button()) special->skillClickCallBack();
}

void BattleAirStrike::prepare(int source) {
    if (SpecialSkillButton* special = button())
        special->skillprepare(source == 0 ? SpecialSkillFromType_Card : SpecialSkillFromType_Direct);
}

bool BattleAirStrike::launchIfArmed() {
    SpecialSkillButton* special = button();
    return special != nullptr && special->startIfArmed();
}

void BattleAirStrike::start() {
    if (SpecialSkillButton* special = button()) special->skillStart();
}

bool BattleAirStrike::isArmed() const {
    const SpecialSkillButton* special = button();
    return special != nullptr && special->isArmed();
}

void BattleAirStrike::setArmed(bool armed) {
    if (SpecialSkillButton* special = button()) special->setArmed(armed);
}

float BattleAirStrike::getCoolDown() const {
    const SpecialSkillButton* special = button();
    return special != nullptr ? special->getCoolDownLeft() : 0.0f;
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
