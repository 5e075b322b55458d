#include "battle/BattleTouchInput.h"

#include "battle/GameScene.h"
#include "battle/Weapon.h"
#include "data/BattleSettings.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "zombie/Zombie.h"

BattleTouchInput::BattleTouchInput(GameScene& battle, BattleHud& hud) : battle_(battle), hud_(hud) {}

void BattleTouchInput::began(const engine::Vec2& p) {
    // A touch that began under the guide's cover presses at most the button in its hole: no shot.
    if (battle_.isSkillCardGuide()) {
        swallowLaunchTouch = true;
        return;
    }
    Weapon* weapon = battle_.getCurrentWeapon();
    uiTouched = hud_.touchedAt(p, weapon);
    const bool onHud = uiTouched.any();
    if (!uiTouched[BattleHud::kTouchAdd] && !uiTouched[BattleHud::kTouchReduce] &&
        !uiTouched[BattleHud::kTouchSkills] && weapon) {
        weapon->rotateToPoint(p);
        if (!onHud && battle_.CheckSpecialSkillStatus()) swallowLaunchTouch = true;
    }
    // Launching the armed air strike gives the plant before back: the weapon asked above is gone.
    weapon = battle_.getCurrentWeapon();
    const unsigned price = weapon ? weapon->getCost() : 0;
    if (weapon && !onHud && !battle_.isSpecialSkillArmed() &&
        static_cast<unsigned long long>(GameStorageManager::getInstance()->getGloabalCurPlayerCoins()) <
            static_cast<unsigned long long>(CurrentMani) * price)
        battle_.popNotice(GameScene::kNoticeNotEnoughCoins);
    if (battle_.getLockSpellFlag() == CrySpellOn) selectTarget(p);
}

void BattleTouchInput::ended() {
    if (!battle_.isSkillCardGuide() && battle_.getCurrentWeapon()) {
        // No shot while the battle stands still (level-up, an open window, leaving).
        const bool standing =
            battle_.isLevelUpRunning() || battle_.isPausedForWindow() || battle_.isLeaving();
        // The touch that launched the air strike fires no shot of its own.
        if (uiTouched.none() && !standing && !swallowLaunchTouch) fireWeapon();
        uiTouched.reset();
    }
    swallowLaunchTouch = false;
}

bool BattleTouchInput::fireWeapon() {
    Weapon* weapon = battle_.getCurrentWeapon();
    if (!weapon || battle_.isLevelUpRunning() || battle_.isPausedForWindow() || battle_.isLeaving())
        return false;
    const bool fired = weapon->fire();
    if (fired && battle_.getWeaponMani() != 0) {
        auto* stats = GameDataCollectMangager::getInstance();
        stats->setfireCountWithout1Mani(stats->getfireCountWithout1Mani() + 1);
    }
    return fired;
}

bool BattleTouchInput::takeWeaponTouch() {
    if (!uiTouched[BattleHud::kTouchWeapon]) return false;
    uiTouched[BattleHud::kTouchWeapon] = false;
    return true;
}

void BattleTouchInput::selectTarget(const engine::Vec2& p) {
    for (const engine::RefPtr<Zombie>& zombie : battle_.getZombies()) {
        if (zombie->getCaught()) continue;
        const int type = zombie->getZombieType();
        if (type == 1 || type == 2 || type == 3 || type == 5 || type == 6 || type == 7) continue;
        if (!zombie->getZombieBoundingBox().containsPoint(p)) continue;
        if (Zombie* old = battle_.getTargetZombie()) old->setIsTarget(false);
        zombie->setIsTarget(true);
        battle_.setTargetZombie(zombie.get());
        hud_.showTargetImage(type);
        return;
    }
}
