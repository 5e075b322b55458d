#include "simulate/BattleSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/FitScene.h"
#include "app/GameLayer.h"
#include "app/GameSeed.h"
#include "app/UITouchDispatcher.h"
#include "battle/BattleHooks.h"
#include "battle/Bullet.h"
#include "battle/GameScene.h"
#include "battle/LowBalanceCountDown.h"
#include "battle/PlayerLevel.h"
#include "battle/Weapon.h"
#include "client/PackageArt.h"
#include "data/BattleSettings.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/draw/Renderer.h"
#include "engine/services/SimpleAudioEngine.h"
#include "engine/services/UserDefault.h"
#include "minigame/Luckywheel.h"
#include "minigame/MiniGames.h"
#include "minigame/ScaleGame.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieDeadProManager.h"

using namespace engine;

namespace {

constexpr int kBalanceSamples = 200;                   // points of a balance line
constexpr int kBalanceLines = 4;                       // runs that keep one
constexpr double kBustSeconds = 600.0;                 // this long without a paid shot ends the run
constexpr long kSeedStride = 7919;                     // runs of one seed use seeds this far apart
constexpr float kBulletReach = 0.9f * 768.0f - 40.0f;  // where the battle spends a bullet, less a margin

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

}  // namespace

BattleSimulator::BattleSimulator(const SimulationOptions& options, int runIndex, std::string dataFolder)
    : options_(options),
      runIndex_(runIndex),
      dataFolder_(std::move(dataFolder)),
      rng_(static_cast<unsigned long long>(options.seed) * 1000003ULL + static_cast<unsigned>(runIndex)) {}

BattleSimulator::~BattleSimulator() = default;

bool BattleSimulator::init() {
    if (!world_.prepare(options_.resources, dataFolder_, "simulate")) return false;
    storage()->getPlayerData() = PlayerDataNode();
    storage()->setGlobalCurPlayerLevel(static_cast<unsigned>(options_.level));
    storage()->setGlobalCurPlayerCoins(options_.coins);
    // The new-user bonus opens once per installation: a returning player has had it. One who
    // played a moment ago gets no offline bonus; one back after hours away (--away) does.
    if (options_.returning) {
        UserDefault::getInstance()->setBoolForKey("NewUser", true);
        if (!options_.away) GameDataCollectMangager::getInstance()->SaveData();
    }
    ZombieDeadProManager::getInstance()->init();
    // Every generator of the run takes the run's seed: the battle's draws (GameRandom) and the shared
    // Mersenne Twister, whose draws scatter the coin pieces and so decide when a drop lands.
    const long seed = options_.seed + kSeedStride * runIndex_;
    GameSeed::setFixedSeed(static_cast<std::uint32_t>(seed));
    BattleHooks::setFixedSeed(seed);
    battle_ = world_.enterBattle(options_.scene, "simulate");
    return battle_ != nullptr;
}

std::string BattleSimulator::currentPhase() {
    ZombieDeadProManager* odds = ZombieDeadProManager::getInstance();
    for (const DeadProAI3Info& rule : odds->getDeadProAI3Vec())
        if (rule.active) return "new-user";
    if (odds->getOffLineBuffFlag()) return "offline";
    const auto& rules1 = odds->getDeadProAIVec();
    for (const DeadProAIInfo& rule : rules1)
        if (rule.active && rule.buffType == 5) return "restraint";
    for (size_t i = 0; i < rules1.size(); ++i)
        if (rules1[i].active && rules1[i].buffType != 6) return "rule1." + std::to_string(i);
    const auto& rules2 = odds->getDeadProAI2Vec();
    for (size_t i = 0; i < rules2.size(); ++i)
        if (rules2[i].active) return "rule2." + std::to_string(i);
    return "base";
}

void BattleSimulator::step() {
    watchBullets();
    Director::getInstance()->mainLoop(Director::FIXED_STEP);
    result_.gameSeconds += Director::FIXED_STEP;
    noteBullets();
    noteCaught();
    noteWalks();
    noteFreeCoins();
    const unsigned level = storage()->getGlobalCurPlayerLevel();
    if (level != lastLevel_) {
        lastLevel_ = level;
        applyPolicies();
    }
}

// The weapon and the multiplier the policies ask for; "max" is the dearest weapon the balance covers
// (a player steps down when coins run low).
void BattleSimulator::applyPolicies() {
    const auto& maniList = battle_->getManiList();
    unsigned mani = 1;
    if (options_.mani == "max" && !maniList.empty()) {
        mani = static_cast<unsigned>(
            std::max_element(maniList.begin(), maniList.end(), [](const auto& a, const auto& b) {
                return a.mani < b.mani;
            })->mani);
    } else if (options_.mani != "max") {
        mani = static_cast<unsigned>(std::max(1, std::atoi(options_.mani.c_str())));
    }
    battle_->setMani(mani);
    const auto& weapons = battle_->getCurStateWeaponManiVec();
    if (weapons.empty()) return;
    int index = 0;
    if (options_.weapon == "max") {
        const unsigned long long balance = storage()->getGloabalCurPlayerCoins();
        for (size_t i = 0; i < weapons.size(); ++i)
            if (static_cast<unsigned long long>(weapons[i].cost) * mani <= balance)
                index = static_cast<int>(i);
    } else if (options_.weapon != "min") {
        const int cost = std::atoi(options_.weapon.c_str());
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].cost <= cost) index = static_cast<int>(i);
    }
    if (index != battle_->getWeaponMani()) battle_->setWeapon(static_cast<unsigned>(weapons[index].cost));
}

Zombie* BattleSimulator::pickTarget() {
    std::vector<Zombie*> walking;
    const Vec2 gun = battle_->weaponPosition();
    for (const RefPtr<Zombie>& z : battle_->getZombies()) {
        if (z->getState() != Zombie::State::Walking) continue;
        const Vec2 p = z->getZombiePosition();
        if (p.x < 20 || p.x > 1004 || p.y < 120 || p.y > 700) continue;  // off the field or under the HUD
        // A bullet is spent 0.9 screen heights from the plant: a player soon stops tapping at what
        // lies beyond (birds high up in a corner).
        if (p.distance(gun) > kBulletReach) continue;
        walking.push_back(z.get());
    }
    if (walking.empty()) return nullptr;
    switch (options_.aim) {
        case AimPolicy::Random:
            // A player picks a zombie at random and fires at it until it is caught or walks out of
            // reach, as the other bots keep theirs, instead of turning to another at every tap.
            if (randomTarget_ == nullptr ||
                std::find(walking.begin(), walking.end(), randomTarget_.get()) == walking.end())
                randomTarget_ = walking[static_cast<size_t>(rng_() % walking.size())];
            return randomTarget_.get();
        case AimPolicy::Richest:
        case AimPolicy::Skills:
            return *std::max_element(walking.begin(), walking.end(),
                                     [](Zombie* a, Zombie* b) { return a->getGolds() < b->getGolds(); });
        case AimPolicy::Nearest:
            break;
    }
    return *std::min_element(walking.begin(), walking.end(), [&](Zombie* a, Zombie* b) {
        return a->getZombiePosition().distance(gun) < b->getZombiePosition().distance(gun);
    });
}

void BattleSimulator::noteWalks() {
    std::unordered_map<Zombie*, std::pair<Vec2, Vec2>> now;
    for (const RefPtr<Zombie>& z : battle_->getZombies()) {
        const Vec2 p = z->getZombiePosition();
        const auto before = walks_.find(z.get());
        const Vec2 v = before == walks_.end() ? Vec2(0, 0)
                                              : Vec2((p.x - before->second.first.x) / Director::FIXED_STEP,
                                                     (p.y - before->second.first.y) / Director::FIXED_STEP);
        now.emplace(z.get(), std::make_pair(p, v));
    }
    walks_ = std::move(now);
}

Vec2 BattleSimulator::leadPoint(Zombie* target) {
    const Vec2 p = target->getZombiePosition();
    const auto walk = walks_.find(target);
    if (walk == walks_.end()) return p;
    float speed = 0;
    for (const BulletConfig& row : GameConfigLoad::getInstance()->BulletConfigVec)
        if (row.cost == battle_->currentWeaponCost()) speed = row.speed;
    if (speed <= 0) return p;
    const Vec2 gun = battle_->weaponPosition();
    Vec2 aim = p;
    for (int i = 0; i < 3; ++i) {
        const float t = aim.distance(gun) / speed;
        aim = Vec2(p.x + walk->second.second.x * t, p.y + walk->second.second.y * t);
    }
    return aim;
}

bool BattleSimulator::tapAt(Zombie* target) {
    const unsigned long long spentBefore = battle_->getSpentCoins();
    RefPtr<Touch> touch(new Touch());
    touch->release();
    touch->setTouchInfo(0, battle_->convertToWorldSpace(leadPoint(target)));
    battle_->ccTouchBegan(touch.get(), nullptr);
    battle_->ccTouchEnded(touch.get(), nullptr);
    const unsigned long long paid = battle_->getSpentCoins() - spentBefore;
    if (paid == 0) return false;
    CoinFlow shot;
    shot.spent = paid;
    shot.shots = 1;
    result_.byType[static_cast<int>(target->getZombieType())].add(shot);
    result_.byCost[battle_->currentWeaponCost()].add(shot);
    result_.byMani[static_cast<int>(CurrentMani)].add(shot);
    result_.byPhase[currentPhase()].add(shot);
    return true;
}

void BattleSimulator::noteCaught() {
    // A caught zombie leaves the battle's list within the frame of its catch: every zombie of the list
    // is watched until it leaves, and counted the first time it is seen caught.
    const auto& zs = battle_->getZombies();
    for (const RefPtr<Zombie>& z : zs) watched_.emplace(z.get(), z);
    for (auto it = watched_.begin(); it != watched_.end();) {
        Zombie* z = it->first;
        if (z->getCaught() && counted_.insert(z).second) countKill(*z);
        const bool present =
            std::any_of(zs.begin(), zs.end(), [&](const RefPtr<Zombie>& q) { return q.get() == z; });
        if (present) {
            ++it;
        } else {
            counted_.erase(z);
            it = watched_.erase(it);
        }
    }
}

void BattleSimulator::watchBullets() {
    for (const RefPtr<Bullet>& b : battle_->getBullets())
        if (flying_.emplace(b.get(), FlyingBullet{b, bulletsSeen_}).second) {
            ++bulletsSeen_;
            ++result_.bullets[static_cast<int>(b->getCost())].fired;
        }
}

// A bullet bursts on the first zombie its point meets and leaves the battle's list in that frame:
// every bullet is held from its first frame, and one gone with its hit flag set has burst.
void BattleSimulator::noteBullets() {
    watchBullets();
    bursts_.clear();
    const auto& list = battle_->getBullets();
    for (auto it = flying_.begin(); it != flying_.end();) {
        Bullet* b = it->first;
        const bool present =
            std::any_of(list.begin(), list.end(), [&](const RefPtr<Bullet>& q) { return q.get() == b; });
        if (present) {
            ++it;
            continue;
        }
        if (b->getHit()) {
            BulletCount& count = result_.bullets[static_cast<int>(b->getCost())];
            ++count.hit;
            if (const Sprite* picture = b->getSpriteBullet())
                bursts_.push_back(Burst{static_cast<int>(b->getCost()), picture->getPosition().x,
                                        picture->getPosition().y, b->getBlastWidth(), b->getBlastHeight(),
                                        it->second.firstSeen});
            count.draws += static_cast<unsigned long long>(blastDraws(*b));
        }
        it = flying_.erase(it);
    }
    // A zombie standing in two bursts of one frame is counted to the bullet fired first.
    std::sort(bursts_.begin(), bursts_.end(),
              [](const Burst& a, const Burst& b) { return a.firstSeen < b.firstSeen; });
}

// The zombies the burst's blast caught, each one kill draw: those standing in the blast that were
// not caught before this frame (the battle's own test, taken a frame's walk later). The blast
// tests where a zombie stands, so a bullet bursting high on a tall zombie may draw for none.
int BattleSimulator::blastDraws(const Bullet& bullet) const {
    const Sprite* picture = bullet.getSpriteBullet();
    if (picture == nullptr) return 0;
    const Vec2 at = picture->getPosition();
    const Rect blast(at.x - bullet.getBlastWidth() / 2.0f, at.y - bullet.getBlastHeight() / 2.0f,
                     bullet.getBlastWidth(), bullet.getBlastHeight());
    int draws = 0;
    for (const auto& [z, held] : watched_) {
        if (z->getCaught() && counted_.count(z) > 0) continue;
        if (blast.containsPoint(z->getZombiePosition())) ++draws;
    }
    return draws;
}

// The coins no shot bought: the low-balance gift when its count-down ends, the level-up reward.
void BattleSimulator::noteFreeCoins() {
    const bool countDown = battle_->isCountDownRunning();
    if (countDownWas_ && !countDown)
        result_.giftCoins += LowBalanceCountDown::giftFor(battle_->getWeaponCostAt(0));
    countDownWas_ = countDown;
    const unsigned level = storage()->getGlobalCurPlayerLevel();
    if (rewardLevel_ == 0) rewardLevel_ = level;
    for (; rewardLevel_ < level; ++rewardLevel_)
        result_.levelCoins += static_cast<unsigned long long>(
            std::max(0, PlayerLevel::getUpdateCoinReward(static_cast<int>(rewardLevel_))));
    claimAchievements();
}

// The bot claims every achievement as soon as it is reached, as a player opening the trophy does;
// without a server the claim is the record's own, paid as the game pays one the server allowed.
void BattleSimulator::claimAchievements() {
    AchievementRules& achievements = storage()->getAchievements();
    for (const AchievementInfo& a : achievements.getTable()) {
        if (!achievements.isClaimable(a.id)) continue;
        achievements.markClaimed(a.id);
        ++result_.achievementsClaimed;
        result_.achievementCoins += static_cast<unsigned long long>(a.coins);
        result_.achievementCrystals += static_cast<unsigned long long>(a.crystals);
        // In the game the reward lands as a drop, which credits the record; the battle's account
        // counts the rise at its next look, as it counts a landed drop.
        if (a.coins > 0)
            storage()->setGlobalCurPlayerCoins(storage()->getGloabalCurPlayerCoins() +
                                               static_cast<unsigned>(a.coins));
        if (a.crystals > 0)
            storage()->setGlobalCurPlayerCrystals(storage()->getGlobalCurPlayerCrystals() +
                                                  static_cast<unsigned>(a.crystals));
    }
}

// The lucky wheel (a killed clown) and the scale game hold the battle while open. The skills bot
// spins the wheel's free spins and plays the scale game once; the other bots close them at once.
bool BattleSimulator::playMiniGames() {
    const bool skilled = options_.aim == AimPolicy::Skills;
    Luckywheel* wheel = Luckywheel::getOpen();
    ScaleGame* scale = ScaleGame::getOpen();
    const bool open = wheel != nullptr || scale != nullptr;
    if (open && !miniGameWas_) ++result_.miniGames;
    miniGameWas_ = open;
    if (wheel != nullptr && !wheel->isClosed() && !wheel->isSpinning()) {
        if (skilled && wheel->getRules().isNextSpinFree()) {
            wheel->clickStartMenu();
        } else {
            wheel->closeLuckywheelCallback();
            // The pot flies down as a coin drop; counted here, when it is settled.
            if (wheel->isClosed())
                result_.miniGamePayout += static_cast<unsigned long long>(wheel->getRules().getPot());
        }
    }
    if (scale != nullptr && scale->getPhase() == ScaleGame::Phase::Betting) {
        if (skilled && scale->getRules().getResult() == ScaleGameRules::kNone)
            scale->chooseSide(rng_() % 2 == 0 ? ScaleGameRules::kSmall : ScaleGameRules::kBig);
        else
            scale->closeScaleGameCallBack();
    }
    // The scale game pays into the balance after its result screen; counted when it does.
    const ScaleGame* shown = ScaleGame::getShown();
    const bool scalePaid = shown != nullptr && shown->getRules().isPaid();
    if (scalePaid && !scalePaidWas_) result_.miniGamePayout += shown->getRules().getGolds();
    scalePaidWas_ = scalePaid;
    return open;
}

// The skills bot launches an air strike whenever it holds a card: it arms the strike with the
// special button's own handler and taps the battle where the target stands.
void BattleSimulator::useAirStrike(Zombie* target) {
    if (options_.aim != AimPolicy::Skills || storage()->getVectorOfSpecialSkillInfo().empty()) return;
    if (battle_->isAirStrikeOn() || battle_->isSpecialSkillArmed()) return;
    battle_->clickSpecialSkill();
    if (!battle_->isSpecialSkillArmed()) return;
    RefPtr<Touch> touch(new Touch());
    touch->release();
    touch->setTouchInfo(0, battle_->convertToWorldSpace(target->getZombiePosition()));
    battle_->ccTouchBegan(touch.get(), nullptr);
    battle_->ccTouchEnded(touch.get(), nullptr);
    if (!battle_->isSpecialSkillArmed()) ++result_.airStrikes;
}

int BattleSimulator::costOfKill(const Zombie& z) const {
    const Vec2 p = z.getZombiePosition();
    for (const Burst& b : bursts_)
        if (std::abs(p.x - b.x) <= b.width / 2 && std::abs(p.y - b.y) <= b.height / 2) return b.cost;
    if (!bursts_.empty()) return bursts_.front().cost;
    return battle_->currentWeaponCost();
}

void BattleSimulator::countKill(const Zombie& z) {
    CoinFlow kill;
    // A big boss caught by a bullet drops no coins: its payout is only shown by the reward box,
    // which may offer it as the scale game's stake (counted with the mini games).
    const bool shownOnly = z.getBossFlag() >= 2 && !battle_->isAirStrikeOn();
    kill.won = shownOnly ? 0 : static_cast<unsigned long long>(std::max(0, z.getPayout()));
    kill.kills = 1;
    result_.byType[static_cast<int>(z.getZombieType())].add(kill);
    result_.byCost[costOfKill(z)].add(kill);
    result_.byMani[static_cast<int>(CurrentMani)].add(kill);
    result_.byPhase[currentPhase()].add(kill);
    result_.killPayout += kill.won;
    if (z.getBossFlag() >= 2)
        result_.bossPayout += static_cast<unsigned long long>(std::max(0, z.getPayout()));
    // Kills while a strike flies go to the skill (bullets meanwhile catch a few of them too).
    if (battle_->isAirStrikeOn()) result_.skillPayout += kill.won;
}

SimulationResult BattleSimulator::play(long long shots, const std::function<void(long long)>& progress) {
    result_ = SimulationResult();
    result_.runs = 1;
    lastLevel_ = 0;
    rewardLevel_ = 0;
    const int tapFrames = std::max(1, static_cast<int>(60.0f / options_.shotsPerSecond + 0.5f));
    const long long sampleEvery = std::max(1LL, shots / kBalanceSamples);
    const long long progressEvery = std::max(1LL, shots / 100);
    std::vector<long long> balance;
    long long done = 0;
    double sinceShot = 0;
    for (int i = 0; i < 240; ++i) step();  // the first zombies rise
    while (done < shots) {
        for (int f = 0; f < tapFrames; ++f) step();
        sinceShot += tapFrames * Director::FIXED_STEP;
        // Ten minutes of game time without a paid shot end the run: the player is out of coins, or
        // something holds the battle that the bot does not answer (said, so it can be mended).
        if (sinceShot > kBustSeconds) {
            const bool broke = storage()->getGloabalCurPlayerCoins() < battle_->getWeaponCostAt(0);
            if (!broke)
                log(LogLevel::Error, "simulate",
                    "run %d: no paid shot for %.0f s of game time after %lld shots with %u coins (paused for "
                    "a "
                    "window: %s, level-up: %s, mini game: %s); the run ends early",
                    runIndex_, kBustSeconds, done, storage()->getGloabalCurPlayerCoins(),
                    battle_->isPausedForWindow() ? "yes" : "no", battle_->isLevelUpRunning() ? "yes" : "no",
                    MiniGames::isOpen() ? "yes" : "no");
            result_.bustRuns = 1;
            break;
        }
        if (playMiniGames()) continue;
        if (battle_->isLevelUpRunning() || battle_->isPausedForWindow()) continue;
        // The newcomer guide's cover over the first skill card would hold every shot: the bot has
        // read it and keeps the card.
        if (battle_->isSkillCardGuide()) battle_->removeChildByTag(GameScene::kTagSkillCardCover);
        Zombie* target = pickTarget();
        if (target == nullptr) continue;
        useAirStrike(target);
        applyPolicies();
        if (!tapAt(target)) continue;
        sinceShot = 0;
        ++done;
        if (done % sampleEvery == 0 && runIndex_ < kBalanceLines)
            balance.push_back(static_cast<long long>(storage()->getGloabalCurPlayerCoins()));
        if (progress && done % progressEvery == 0) progress(done);
    }
    for (int i = 0; i < 300; ++i) step();  // the last coin drops land
    result_.total.spent = battle_->getSpentCoins();
    result_.total.won = battle_->getWonCoins();
    result_.total.shots = static_cast<unsigned long long>(done);
    for (const auto& [type, flow] : result_.byType) result_.total.kills += flow.kills;
    result_.levelSum = result_.levelMax = static_cast<int>(storage()->getGlobalCurPlayerLevel());
    if (!balance.empty()) result_.balances.push_back(std::move(balance));
    if (progress) progress(done);
    return result_;
}
