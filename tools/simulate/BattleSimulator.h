#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "simulate/HeadlessBattleWorld.h"
#include "simulate/SimulationOptions.h"
#include "simulate/SimulationResult.h"

namespace engine {
class Renderer;
class Scene;
}  // namespace engine
class Bullet;
class GameScene;
class Zombie;

// One simulated player in the real battle: the game's own scene, zombies, weapon, bullets and
// kill-odds engine run headless at the fixed frame step with nothing drawn, as fast as the machine
// goes. A bot taps at zombies through the battle's own touch handlers.
//
// Everything the battle reaches lives in the calling thread's singletons: build and play one
// simulator per singleton scope (engine/core/SingletonScope.h) on a fresh thread, as the parallel
// runner does, and set the log level and the silent audio before (they are the process's). The
// scope holds the director, the caches, the save record, the statistics, the kill-odds engine and
// the generators; the battle's plain globals are thread_local.
class BattleSimulator {
public:
    // `dataFolder` is the run's private writable folder (save file and user defaults start empty).
    BattleSimulator(const SimulationOptions& options, int runIndex, std::string dataFolder);
    ~BattleSimulator();
    BattleSimulator(const BattleSimulator&) = delete;
    BattleSimulator& operator=(const BattleSimulator&) = delete;

    // Builds the world; false (with a log line) when the package or a renderer is missing.
    bool init();
    // Plays `shots` paid shots (or until the player is out of coins for good) and answers the figures.
    // `progress` is called with the shots done so far now and then.
    SimulationResult play(long long shots, const std::function<void(long long)>& progress);

    // The phase of the kill-odds engine now: "new-user", "offline", "restraint", "rule1.N"/"rule2.N"
    // (the first active bonus rule of list 1 or 2) or "base".
    static std::string currentPhase();

private:
    void step();
    void applyPolicies();
    Zombie* pickTarget();
    bool tapAt(Zombie* target);
    // Where to tap so the bullet meets the target: ahead of it by its walk during the flight, as a
    // player leads a moving zombie (the walk measured over the last frame).
    engine::Vec2 leadPoint(Zombie* target);
    void noteWalks();
    void noteCaught();
    void countKill(const Zombie& z);
    void watchBullets();
    void noteBullets();
    int blastDraws(const Bullet& bullet) const;
    // The weapon cost a kill goes to: that of a bullet whose blast caught it this frame (the player
    // may have stepped down to a cheaper plant while it flew), else the current weapon's.
    int costOfKill(const Zombie& z) const;
    void noteFreeCoins();
    void claimAchievements();
    // The bot's answers to what the battle offers: true while a mini game holds the battle.
    bool playMiniGames();
    void useAirStrike(Zombie* target);

    SimulationOptions options_;
    int runIndex_;
    std::string dataFolder_;
    HeadlessBattleWorld world_;
    GameScene* battle_ = nullptr;
    std::mt19937_64 rng_;
    engine::RefPtr<Zombie> randomTarget_;  // the random bot's pick, kept while it stays a target
    SimulationResult result_;
    std::unordered_map<Zombie*, engine::RefPtr<Zombie>> watched_;  // held so an address is not reused
    std::unordered_set<Zombie*> counted_;
    std::unordered_map<Zombie*, std::pair<engine::Vec2, engine::Vec2>> walks_;  // position, velocity
    struct FlyingBullet {
        engine::RefPtr<Bullet> bullet;
        unsigned long long firstSeen;  // fired order: bursts are taken in it, not in address order
    };
    std::unordered_map<Bullet*, FlyingBullet> flying_;  // bullets seen, until they leave
    unsigned long long bulletsSeen_ = 0;
    struct Burst {
        int cost;
        float x, y, width, height;
        unsigned long long firstSeen;
    };
    std::vector<Burst> bursts_;  // the bullets that burst in this frame
    unsigned lastLevel_ = 0;
    unsigned rewardLevel_ = 0;  // the level whose reward was counted last
    bool countDownWas_ = false;
    bool miniGameWas_ = false;
    bool scalePaidWas_ = false;
};
