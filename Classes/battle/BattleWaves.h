#pragma once

#include <vector>

#include "data/BattleConfigLoad.h"
#include "data/ConfigRecords.h"

class GameSettingInfo;

// What the wave logic asks of the battle it feeds: counts and spell states to read, and the
// births, warnings and banner it orders. The battle scene implements it; tests use a fake.
class BattleWaveHost {
public:
    virtual ~BattleWaveHost() = default;
    // Living zombies on the field.
    virtual int livingZombieCount() const = 0;
    virtual bool isLockScreenOn() const = 0;
    virtual bool isAirStrikeOn() const = 0;
    // Living queue zombies still waiting (queue state 0) and marching (state 1).
    virtual int queueZombieCount(int state) const = 0;

    virtual void spawnNormalZombie() = 0;
    // False when the battle cannot take it now (a spell or the air strike holds births back): the
    // wave logic then tries again next frame, so a warned arrival is never lost.
    virtual bool spawnBoss(int zombieType) = 0;
    // kind 2, 3 or 4: the formation with that many escorts' layout. False as for spawnBoss.
    virtual bool spawnFormation(int kind) = 0;
    virtual void releaseQueue(int subQueueId, int releaseMode) = 0;
    virtual void warnBoss(int zombieType) = 0;
    // Warning kinds 16, 17 and 18 for formations 2, 3 and 4.
    virtual void warnFormation(int warningKind) = 0;
    // The "a lot of zombies" banner; the battle stands still while it shows.
    virtual void showQueueBanner() = 0;
    // The wave begins: every zombie on the field that is not a queue zombie flees.
    virtual void startQueueWave() = 0;
    // Where the queue-wave clock lives (the save file keeps it across battles).
    virtual float& queueWaveTimer() = 0;
};

// Which zombies enter the battle and when: the ordinary trickle, the regular and random bosses
// (warned 10 s before), the three formations and the periodic queue wave with its banner.
// step() runs once per battle frame; every draw uses GameRandom, so a seeded run repeats itself.
class BattleWaves {
public:
    struct Settings {
        int maxZombies = 14;          // ordinary flow only below this many on the field
        float normalInterval = 1.2f;  // seconds between two ordinary zombies
        int maxWithBoss = 6;          // no ordinary zombie while a boss is present and this many live
        float queuePeriod = 240;      // seconds between two queue waves
        int formationBounds[3][2] = {{40, 70}, {60, 100}, {90, 150}};
        int randomBossBounds[2] = {200, 320};
        static Settings fromGameSettings(const GameSettingInfo& settings);
    };
    struct RegularBoss {
        int type = 0;
        int lowest = 0;
        int highest = 0;
        int interval = 0;
        float elapsed = 0;
        bool warned = false;
    };
    struct ActiveQueue {
        ZombieQueueGroupConfig row;
        float elapsed = 0;
        bool released = false;
    };
    enum class Phase { Ordinary, Stopped, Banner, Queue };

    // Seconds before its time at which a boss or formation is announced.
    static constexpr float kWarningLead = 10.0f;

    BattleWaves(BattleWaveHost& host, const Settings& settings, const BattleConfigTables& tables);

    void step(float dt);
    // A queue of the wave was released (counts it; the last release arms the wave's end).
    void noteQueueReleased();
    // Ends the wave when all its queues are out and no queue zombie is left.
    void checkWaveEnd();

    // The arrivals whose clock scripts and tests can set.
    enum class Arrival { RegularBoss, RandomBoss, Formation2, Formation3, Formation4 };
    // Sets the clock of `arrival` to `seconds` before it is due (the first regular boss for
    // RegularBoss); false when the scene has no such arrival.
    bool setDueIn(Arrival arrival, float seconds);

    Phase getPhase() const;
    const char* getPhaseName() const;
    bool isQueueMode() const { return queueMode; }
    bool isNormalFlowStopped() const { return normalFlowStopped; }
    bool isBannerShown() const { return queueBannerShown; }
    bool isAllQueuesReleased() const { return allQueuesReleased; }
    int getQueuesReleased() const { return queuesReleased; }
    int getCurrentQueueId() const { return currentQueueId; }
    const std::vector<ActiveQueue>& getActiveQueues() const { return activeQueues; }
    const std::vector<RegularBoss>& getRegularBosses() const { return regularBosses; }
    const std::vector<int>& getRandomBosses() const { return randomBosses; }
    int getRandomBossIndex() const { return randomBossIndex; }
    float getRandomBossTimer() const { return randomBossTimer; }
    int getRandomBossInterval() const { return randomBossInterval; }
    bool isRandomBossWarned() const { return randomBossWarned; }
    float getFormationTimer(int kind) const { return formationTimers[kind - 2]; }
    int getFormationInterval(int kind) const { return formationIntervals[kind - 2]; }
    bool isFormationWarned(int kind) const { return formationWarned[kind - 2]; }
    bool isFirstQueueForced() const { return firstQueueForced; }
    void setFirstQueueForced(bool forced) { firstQueueForced = forced; }
    const std::vector<int>& getSceneQueues() const { return sceneQueues; }

private:
    void stepQueueWave(float dt);
    void startWave();
    void stepOrdinaryFlow();

    BattleWaveHost& host;
    Settings settings;
    std::vector<ZombieQueueGroupConfig> queueGroups;
    std::vector<int> sceneQueues;
    std::vector<RegularBoss> regularBosses;
    std::vector<int> randomBosses;
    int randomBossIndex = 0;
    float normalTimer = 0;
    float randomBossTimer = 0;
    int randomBossInterval = 0;
    bool randomBossWarned = false;
    float formationTimers[3] = {0, 0, 0};
    int formationIntervals[3] = {0, 0, 0};
    bool formationWarned[3] = {false, false, false};
    bool formationHasRows[3] = {false, false, false};

    std::vector<ActiveQueue> activeQueues;
    int currentQueueId = 0;
    bool queueMode = false;
    bool queueBannerShown = false;
    bool firstQueueForced = true;
    bool normalFlowStopped = false;
    bool allQueuesReleased = false;
    int queuesReleased = 0;
};
