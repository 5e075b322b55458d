#include "zombies/BattleReport.h"

#include "battle/Bullet.h"
#include "battle/GameScene.h"
#include "data/BattleSettings.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/Zombie.h"

using nlohmann::json;

namespace {

void collectZombies(engine::Node* node, json& out) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* zombie = dynamic_cast<Zombie*>(child)) {
            const engine::Vec2 at = zombie->getZombiePosition();
            out.push_back({{"type", static_cast<int>(zombie->getZombieType())},
                           {"x", at.x},
                           {"y", at.y},
                           {"dir", static_cast<int>(zombie->getZombieDir())},
                           {"state", zombie->getStateName()},
                           {"caught", zombie->getCaught()}});
            continue;
        }
        collectZombies(child, out);
    }
}

bool spellOn(CrySpellSwitch flag) {
    return flag == 0;
}

}  // namespace

bool BattleReport::write(json& out) {
    GameScene* battle = GameScene::getRunningBattle();
    if (!battle) return false;
    GameStorageManager* storage = GameStorageManager::getInstance();
    out["weaponCost"] = battle->currentWeaponCost();
    out["weapon"] = static_cast<int>(battle->getCurrentWeaponType());
    out["multiplier"] = CurrentMani;
    json cooldowns = json::array();
    for (int cd : storage->getSkillCDTimeArray()) cooldowns.push_back(cd);
    out["skills"] = {{"lock", spellOn(battle->getLockSpellFlag())},
                     {"autoShoot", spellOn(battle->getAutoShootSpellFlag())},
                     {"fastShoot", spellOn(battle->getFastShootSpellFlag())},
                     {"lockScreen", spellOn(battle->getLockScreenSpellFlag())},
                     {"airStrikeArmed", battle->isSpecialSkillArmed()},
                     {"cards", storage->getVectorOfSpecialSkillInfo().size()},
                     {"cooldowns", cooldowns},
                     {"noCooldownLeft", storage->getPlayerData().noCDTimeLeft}};
    json zombies = json::array();
    collectZombies(battle, zombies);
    out["zombies"] = zombies;
    json bullets = json::array();
    for (const auto& bullet : battle->getBullets()) {
        const engine::Sprite* sprite = bullet->getSpriteBullet();
        const engine::Vec2 at = sprite ? sprite->getPosition() : engine::Vec2::ZERO;
        bullets.push_back({{"type", static_cast<int>(bullet->getBulletType())},
                           {"x", at.x},
                           {"y", at.y},
                           {"k", bullet->getBulletK()},
                           {"hit", bullet->getHit()}});
    }
    out["bullets"] = bullets;
    out["mission"] = {{"id", storage->getMisstionID()},
                      {"playing", storage->isPlayingOneMission()},
                      {"left", storage->getMissionLeftTime()},
                      {"timedOut", storage->isMissionTimeOut()}};
    out["spent"] = battle->getSpentCoins();
    out["won"] = battle->getWonCoins();
    return true;
}
