#pragma once

#include <cstdint>

#include "app/WorldPacket.h"
#include "data/ConfigRecords.h"
#include "progress/MissionState.h"
#include "progress/ZombieType.h"

class GameConfigLoad;
class GameStorageManager;

// The challenge missions: every scene carries a chain of 15 timed kill missions, one drawn at random
// from each of the mission table's 15 rings. The player takes them up one after another in the
// battle; a timed-out mission is retried. Owned by GameStorageManager, which saves the chains in the
// daily-mission block of the save file and forwards the battle's calls here.
class GameMissionManager {
public:
    static constexpr unsigned kRewardCap = 99999;
    static constexpr int kRingCount = 15;

    // `owner` supplies the player's level and coins for the rewards.
    explicit GameMissionManager(GameStorageManager* owner);

    // The configuration the chains are drawn from; GameConfigLoad::getInstance() unless set.
    void setConfig(const GameConfigLoad* config) { config_ = config; }

    // Draws a first set of chains unless done before. Always succeeds. Runs before the save file is
    // read, so saved chains replace the drawn ones.
    bool init();
    // Draws new chains for every scene of the scene table (a new day's login reward).
    void createDailyMission();

    // Entering a battle: remembers the scene and moves to just before its first open mission.
    void setCurSceneId(unsigned sceneId);
    unsigned getCurSceneId() const { return curSceneId_; }

    // Takes up the scene's next mission, or retries the one that failed (the flag is not used).
    void getOneMission(bool retry = false);
    // Counts the mission time while one is in play (the mission panel calls it every frame).
    void update(float dt);
    // Counts a kill toward the mission in play; completes it when every target is reached.
    void updateMissionStatus(Zombie_Type type);
    bool isMissionTimeOut() const { return timedOut_ != 0.0f; }
    // Seconds left of the mission in play; 0 once it timed out.
    float getMissionLeftTime() const;
    // Marks the mission in play as failed, so the next getOneMission retries it.
    void setCurMissionFailed(bool failed) { failed_ = failed ? 1.0f : 0.0f; }
    bool isCurMissionFailed() const { return failed_ != 0.0f; }

    // The current scene has a chain with a mission not done.
    bool isSenceHasMisssion() const;
    // The current template's id while the scene has a mission not done, else 0.
    unsigned getMisstionID() const;
    bool isFinishCurSceneAllMission() const { return allDone_; }
    bool isPlayingOneMission() const { return playing_; }
    float getElapsedTime() const { return elapsed_; }
    int getCurIndex() const { return curIndex_; }

    MissionTemplate getCurMissionTemplate() const { return curTemplate_; }
    // The slot of the mission in play (or last taken up); null when there is none.
    MissionState* getMissionState();
    const MissionState* getMissionState() const;
    void setZombiesDieFlag(unsigned char index, unsigned char value);

    // (level + base) + coins x coin factor, in single precision, times scale; truncated and capped
    // at 99999.
    static unsigned calculateReward(const MissionTemplate& mission, unsigned level, unsigned coins);

    // Forgets the scene, the slot, the template, the flags and the timers.
    void clear();

    void saveDailyMission(WorldPacket& packet) const;
    // Replaces the chains with the block at the packet's read position (throws ByteBufferException
    // when it ends early; the chains are then unchanged).
    void loadDailyMission(WorldPacket& packet);

    const DailyMissionMap& getDailyMissions() const { return dailyMissions_; }
    // Replaces every chain (the save file's block, or a tool's).
    void setDailyMissions(DailyMissionMap missions);
    bool isInitialised() const { return initialised_; }

private:
    const GameConfigLoad& config() const;
    unsigned playerLevel() const;
    unsigned playerCoins() const;
    const MissionTemplate* findTemplate(uint32_t id) const;
    std::vector<MissionState>* chainOf(uint32_t sceneId);
    const std::vector<MissionState>* chainOf(uint32_t sceneId) const;
    // The slot reference only names a chain entry; chains that are replaced drop it.
    void forgetSlot();

    GameStorageManager* owner_;
    const GameConfigLoad* config_ = nullptr;
    bool initialised_ = false;
    DailyMissionMap dailyMissions_;
    unsigned curSceneId_ = 0;
    int curIndex_ = -1;
    bool hasSlot_ = false;
    uint32_t slotSceneId_ = 0;
    int slotIndex_ = -1;
    MissionTemplate curTemplate_;
    bool allDone_ = false;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float timedOut_ = 0.0f;
    float failed_ = 0.0f;
};
