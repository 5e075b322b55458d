#include "zombies/BattleReport.h"

#include "battle/Bullet.h"
#include "battle/GameScene.h"
#include "battle/LowBalanceCountDown.h"
#include "battle/SkillButton.h"
#include "data/BattleSettings.h"
#include "engine/draw/Sprite.h"
#include "minigame/Luckywheel.h"
#include "minigame/ScaleGame.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/InstallationFlags.h"
#include "zombie/Zombie.h"

using nlohmann::json;

namespace {

// Walks the tree depth first and appends to `out`, so zombies are listed in the order of the tree,
// at whatever depth they hang. The node must not be null, and it is not tested itself, only its
// descendants.
void collectZombies(engine::Node* node, json& out) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* zombie = dynamic_cast<Zombie*>(child)) {
            // Two points are given per zombie: "x" and "y" are its own position, "aimX" and "aimY"
            // the middle of its bounding box. A box reaching from x 100 to 180 gives aimX 140,
            // wherever the position lies.
            const engine::Vec2 at = zombie->getZombiePosition();
            const engine::Rect box = zombie->getZombieBoundingBox();
            out.push_back({{"type", static_cast<int>(zombie->getZombieType())},
                           {"x", at.x},
                           {"y", at.y},
                           {"aimX", box.getMidX()},
                           {"aimY", box.getMidY()},
                           {"dir", static_cast<int>(zombie->getZombieDir())},
                           {"group", static_cast<int>(zombie->getGroupType())},
                           {"escape", zombie->getEscape()},
                           {"state", zombie->getStateName()},
                           {"caught", zombie->getCaught()}});
            // A zombie's own children are not searched, so its parts cost no time and nothing
            // nested below it is listed.
            continue;
        }
        collectZombies(child, out);
    }
}

// These switches count as on at 0: a flag of 0 gives true and any other value false. Writing the
// raw number instead would turn the meaning round for whoever reads the dump.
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
                     {"noCooldownLeft", storage->getPlayerData().noCDTimeLeft},
                     {"noCooldownReward", InstallationFlags::noCoolDownRewardWaiting()},
                     {"airStrikeCoolDown", battle->getSpecialSkillCoolDown()},
                     {"airStrikeOn", battle->isAirStrikeRunning()}};
    json buttons = json::array();
    for (int type = 1; type <= 4; ++type)
        if (const SkillButton* button = battle->getSkillButton(type))
            buttons.push_back({{"type", type},
                               {"name", "battle.skill." + std::to_string(type)},
                               {"state", button->getPhaseName()},
                               {"untilReady", button->getTimeUntilReady()},
                               {"coolDown", button->getCurrentCoolDown()},
                               {"enabled", button->isButtonEnabled()}});
    out["skills"]["buttons"] = buttons;
    if (const BattleWaves* waves = battle->getWaves()) {
        json bosses = json::array();
        for (const auto& boss : waves->getRegularBosses())
            bosses.push_back({{"type", boss.type},
                              {"interval", boss.interval},
                              {"elapsed", boss.elapsed},
                              {"warned", boss.warned}});
        json formations = json::array();
        for (int kind = 2; kind <= 4; ++kind)
            formations.push_back({{"kind", kind},
                                  {"interval", waves->getFormationInterval(kind)},
                                  {"elapsed", waves->getFormationTimer(kind)},
                                  {"warned", waves->isFormationWarned(kind)}});
        json queues = json::array();
        for (const auto& queue : waves->getActiveQueues())
            queues.push_back({{"subQueue", queue.row.subQueueId},
                              {"interval", queue.row.interval},
                              {"elapsed", queue.elapsed},
                              {"released", queue.released}});
        const auto& randoms = waves->getRandomBosses();
        out["waves"] = {{"phase", waves->getPhaseName()},
                        {"queueTimer", storage->getPlayerData().specialWaveTimer},
                        {"queueId", waves->getCurrentQueueId()},
                        {"firstQueueForced", waves->isFirstQueueForced()},
                        {"firstQueueWaveDone", InstallationFlags::firstQueueWaveDone()},
                        {"queues", queues},
                        {"queuesReleased", waves->getQueuesReleased()},
                        {"allReleased", waves->isAllQueuesReleased()},
                        {"queueZombies", {battle->getQueueCount(0), battle->getQueueCount(1)}},
                        {"bossPresent", battle->isBossState()},
                        {"bosses", bosses},
                        {"randomBoss",
                         {{"interval", waves->getRandomBossInterval()},
                          {"elapsed", waves->getRandomBossTimer()},
                          {"warned", waves->isRandomBossWarned()},
                          {"next", randoms.empty() ? 0 : randoms[waves->getRandomBossIndex()]}}},
                        {"formations", formations}};
    }
    json zombies = json::array();
    collectZombies(battle, zombies);
    out["zombies"] = zombies;
    if (const Luckywheel* wheel = Luckywheel::getOpen()) {
        const LuckyWheelRules& rules = wheel->getRules();
        out["wheel"] = {{"spins", rules.getSpins()},       {"freeLeft", rules.freeSpinsLeft()},
                        {"price", rules.nextPrice()},      {"pot", rules.getPot()},
                        {"selected", rules.getSelected()}, {"upgradeStep", rules.getUpgradeStep()},
                        {"spinning", wheel->isSpinning()}, {"pressed", wheel->isPressed()}};
    }
    if (const ScaleGame* scale = ScaleGame::getShown()) {
        const ScaleGameRules& rules = scale->getRules();
        static const char* const kResults[] = {"none", "win", "draw", "loss"};
        static const char* const kPhases[] = {"hidden", "betting", "judging", "result", "leaving"};
        out["scale"] = {{"stake", rules.getGolds()},
                        {"lost", rules.getLostGolds()},
                        {"side", rules.getStakes() == ScaleGameRules::kSmall ? "small" : "big"},
                        {"card", rules.getPockerNum()},
                        {"wins", rules.getWins()},
                        {"result", kResults[rules.getResult()]},
                        {"countDown", rules.isCountDownOn()},
                        {"paid", rules.isPaid()},
                        {"busy", scale->isBusy()},
                        {"phase", kPhases[static_cast<int>(scale->getPhase())]},
                        {"stars", scale->getLitStars()}};
    }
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
    json weapons = json::array();
    for (const WeaponBullet& row : battle->getCurStateWeaponManiVec()) weapons.push_back(row.cost);
    out["weapons"] = weapons;
    json multipliers = json::array();
    for (const SenceMani& row : battle->getManiList()) multipliers.push_back(row.mani);
    out["multipliers"] = multipliers;
    out["levelUp"] = battle->isLevelUpRunning();
    out["paused"] = battle->isPausedForWindow();
    out["countDown"] = battle->isCountDownRunning();
    // The digit pictures the count-down draws now, most significant first.
    json digits = json::array();
    if (const LowBalanceCountDown* countDown = battle->getCountDown())
        for (const std::string& frame : countDown->getDigitFrames()) digits.push_back(frame);
    out["countDownDigits"] = digits;
    out["miniGameOffered"] = battle->isMiniGameOffered();
    // The statistics the battle feeds: shots, spending, payouts and kills. The per-type kill
    // counters are kept across runs for the kill-odds engine, whose rules set them back to 0 after
    // their time, so they are no count of kills: "keptKills" is their sum as the odds see it.
    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    int keptKills = 0;
    for (int type = 1; type <= kZombieTypeCount; ++type)
        keptKills += stats->getZombieDieCount(static_cast<Zombie_Type>(type));
    out["stats"] = {{"fire", stats->getFireCount()},    {"kills", stats->getDeadZombieCount()},
                    {"keptKills", keptKills},           {"consumeGold", stats->getConsumeGold()},
                    {"gainGold", stats->getGainGold()}, {"dead", stats->getDeadZombieCount()}};
    return true;
}
