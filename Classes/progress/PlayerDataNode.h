#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/HexData.h"
#include "progress/BattleSummary.h"
#include "progress/SpecialSkillInfo.h"

// Room for this many scenes in every per-scene array of the record.
inline constexpr int kMaxSceneCount = 50;
// Newcomer-guide step flags kept in the record.
inline constexpr int kFreshManGuideTagCount = 50;
// Cool-down slots of the normal skill buttons.
inline constexpr int kSkillCDCount = 10;
// Battle reports kept for the server at most; the oldest goes when a new one would pass it.
inline constexpr int kMaxQueuedBattleReports = 100;
// Achievement counters (AchievementRules names the slots) and the flags of achievements 1 to 64.
inline constexpr int kAchievementCounterCount = 40;
inline constexpr int kAchievementFlagCount = 64;

// The player's lasting progress: everything the save file holds apart from the daily missions.
// A default-built record is a new player's, except offlineTime and loginTime, which the storage
// manager sets to the host's up-time.
struct PlayerDataNode {
    HexData coins{1000};
    HexData exp{0};
    HexData level{1};
    HexData crystals{50};
    uint32_t sceneUnlockCode = 1;
    HexData sceneUnlockWeaponMani{1};
    HexData offlineTime{0};
    HexData loginTime{0};
    std::array<uint8_t, kFreshManGuideTagCount> freshManGuideTag{};
    // Wall-clock seconds at which a scene was unlocked for a limited time; 0 = no timed unlock.
    std::array<int64_t, kMaxSceneCount> bufferSceneUnlockTimePoint{};
    std::array<int32_t, kMaxSceneCount> curSceneWeaponID{};
    std::array<uint8_t, kMaxSceneCount> hadUnlockScene{};
    // Number of stored cards; kept equal to specialSkillInfos.size() by the storage manager.
    HexData airPlaneAttackSkill{0};
    std::vector<SpecialSkillInfo> specialSkillInfos;  // oldest first
    uint32_t reservedWordA = 0;
    std::array<int32_t, kSkillCDCount> skillCDTime{};
    float noCDTimeLeft = 0.0f;
    uint32_t reservedWordB = 0;
    uint32_t reservedWordC = 0;
    float specialWaveTimer = 0.0f;
    uint32_t loginRewardTaken = 0;
    uint32_t loginDayCount = 0;
    uint32_t levelSevenCardGiven = 0;
    uint32_t levelEightCardGiven = 0;
    // Finished battles the server has not yet answered for, oldest first.
    std::vector<BattleSummary> battleReports;
    std::array<int64_t, kAchievementCounterCount> achievementCounters{};
    std::array<uint8_t, kAchievementFlagCount> achievementReached{};  // by id - 1
    std::array<uint8_t, kAchievementFlagCount> achievementClaimed{};  // by id - 1: the reward was paid
};
