#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigRecords.h"
#include "progress/AchievementRules.h"
#include "progress/GameHelpInfo.h"
#include "progress/GameMissionManager.h"
#include "progress/PlayerDataFile.h"
#include "progress/PlayerDataNode.h"
#include "progress/ZombieType.h"

class DigestedFile;
class GameConfigLoad;

// The save file's name in the writable folder.
extern const char* s_PlayerDataFile_flist;
// Seconds after which a timed scene unlock expires at the next save (three days).
inline constexpr int64_t gnSceneRemainingTime = 259200;

// Holds the player's record (PlayerDataNode) and the mission manager, reads the record from
// "PlayerDataFile.flist" in the writable folder at start-up and writes it back whole at fixed moments.
//
// The file is only ever replaced atomically (a temporary file synced and renamed over it), so a crash
// during a save leaves the previous record. Each save also keeps the copy it replaces as
// "PlayerDataFile.flist.bak" and the digests of both in "PlayerDataFile.flist.sha256" (DigestedFile).
// A current file whose digest disagrees, or that cannot be read whole, is moved aside to
// "PlayerDataFile.flist.damaged" (".damaged.1", ... when that name is taken) and the backup is loaded
// when its digest agrees, else the game starts a new record. A file without a digest list (written
// before the digests) loads as it is. A file that exists but cannot be opened or moved is left alone
// and nothing is saved.
// Main thread only.
class GameStorageManager {
public:
    static GameStorageManager* getInstance();
    // Destroys the shared instance now (saving once more); the launch code calls it at exit so the
    // save runs before the engine's services go away.
    static void destroyInstance();

    // A manager with a new player's record and a fresh mission manager. The game uses getInstance();
    // tests and tools build their own.
    GameStorageManager();
    // Saves once more (when loaded).
    ~GameStorageManager();
    GameStorageManager(const GameStorageManager&) = delete;
    GameStorageManager& operator=(const GameStorageManager&) = delete;

    // Configuration source (scene table, reward table, missions); GameConfigLoad::getInstance()
    // unless set.
    void setConfig(const GameConfigLoad* config);
    // The folder of the save file; the engine's writable folder unless set.
    void setSaveFolder(const std::string& folder);

    // Once: the mission manager's init, LoadPlayerData, LoadGameHelpData, LoadSceneNameAndBossData,
    // stopping at the first failure; `loaded` = all succeeded. Then the scene count and the
    // all-scenes-unlocked tag are refreshed in any case. Returns `loaded`.
    bool init();
    bool isLoaded() const { return loaded; }
    // Wall-clock seconds when init first ran; 0 before.
    int64_t getInitWallTime() const { return initWallTime_; }

    bool LoadPlayerData();
    bool CreateNewPlayerDataFile(const char* path);
    // Expires timed scene unlocks, stamps offlineTime and writes the record. False (and the file as
    // it was) unless loaded, or when the write fails.
    bool SavePlayerData();
    bool SaveAllData() { return SavePlayerData(); }
    bool LoadGameHelpData();
    bool LoadSceneNameAndBossData();

    // --- the record
    unsigned getGloabalCurPlayerCoins() const;
    void setGlobalCurPlayerCoins(unsigned coins);
    unsigned getGloabalCurPlayerExp() const;
    void setGlobalCurPlayerExp(unsigned exp);
    unsigned getGlobalCurPlayerLevel() const;
    void setGlobalCurPlayerLevel(unsigned level);
    unsigned getGlobalCurPlayerCrystals() const;
    void setGlobalCurPlayerCrystals(unsigned crystals);
    unsigned getGlobalCurPlayerSceneUnlockCode() const { return record_.sceneUnlockCode; }
    void setGlobalCurPlayerSceneUnlockCode(unsigned code) { record_.sceneUnlockCode = code; }
    unsigned getGlobalCurPlayerSceneUnlockWeaponMani() const;
    void setGlobalCurPlayerSceneUnlockWeaponMani(unsigned mani);
    unsigned getOfflineTime() const;
    void setOfflineTime(unsigned upTime);
    unsigned getLoginTime() const;
    void setLoginTime(unsigned upTime);
    unsigned getGlobalCurPlayerAirPlaneAttackSkill() const;
    // Per-scene weapon choice by array index (scene number - 1, 0 to 49); 0 outside.
    int getGlobalCurSceneWeaponID(int scene) const;
    void setGlobalCurSceneWeaponID(int scene, int weapon);

    // The arrays themselves, for reading and writing in place.
    std::array<uint8_t, kFreshManGuideTagCount>& getGlobalCurPlayerFreshManGuideTag() {
        return record_.freshManGuideTag;
    }
    std::array<int64_t, kMaxSceneCount>& getGlobalBufferSceneUnlockTimePoint() {
        return record_.bufferSceneUnlockTimePoint;
    }
    std::array<uint8_t, kMaxSceneCount>& getGlobalHadUnlockScene() { return record_.hadUnlockScene; }
    std::array<int32_t, kSkillCDCount>& getSkillCDTimeArray() { return record_.skillCDTime; }
    std::vector<SpecialSkillInfo>& getVectorOfSpecialSkillInfo() { return record_.specialSkillInfos; }

    // Appends a card and sets airPlaneAttackSkill to the number of cards.
    void addSpecialSkillInfoToVec(unsigned type, unsigned value, unsigned mani, unsigned useCurMani);
    // Removes the oldest card, if any, and sets airPlaneAttackSkill to the number of cards.
    void deleteSpecialSkillInfoFromVec();

    // Appends a finished battle's report to the queue the server has not answered for; past
    // kMaxQueuedBattleReports the oldest is dropped (one log line). Saved with the next save.
    void queueBattleReport(BattleSummary report);
    // Takes the report `id` off the queue; false when it is not there.
    bool forgetBattleReport(const std::string& id);
    const std::vector<BattleSummary>& getQueuedBattleReports() const { return record_.battleReports; }

    // The whole record; the fields without accessors (noCDTimeLeft, specialWaveTimer, the login and
    // card-drop flags, the reserved words) are read and written here.
    PlayerDataNode& getPlayerData() { return record_; }
    const PlayerDataNode& getPlayerData() const { return record_; }

    // True when every scene from the second to the last (up to index 49), except the eleventh, has a
    // timed unlock.
    void updateHasUnlockAllSceneTag();
    bool isAllScenesUnlocked() const { return allScenesUnlocked; }
    unsigned getSceneCount() const { return sceneCount; }

    // Ids 1 to 29 are the zombie type of the same number; anything else is type 2.
    static Zombie_Type getZombieTypeByID(int id);
    // The reward factor of the type-th reward row (1 = first) among the rows whose level range holds
    // `level`; 0 (with a log line) when the table has no such row.
    float getZomieDropCoinMani(Zombie_Type type, unsigned level) const;

    // The save folder followed by `name`.
    std::string getFilePath(const char* name) const;

    // --- help documents
    const std::vector<NormalZombieInfo>& getNormalZombieInfos() const { return normalZombieInfos_; }
    const std::vector<SpecialZombieInfo>& getSpecialZombieInfos() const { return specialZombieInfos_; }
    const std::vector<SkillIntrodutionInfo>& getSkillIntrodutionInfos() const { return skillInfos_; }
    const std::vector<WeaponIntroductionInfo>& getWeaponIntroductionInfos() const { return weaponInfos_; }
    // Indexed by scene number - 1.
    const std::vector<SceneNameAndBossData>& getSceneNameAndBossData() const { return sceneNameAndBoss_; }

    // --- missions (forwarded to the mission manager)
    GameMissionManager* getMissionManager() { return missionManager.get(); }
    bool isFinishCurSceneAllMission() const { return missionManager->isFinishCurSceneAllMission(); }
    bool isPlayingOneMission() const { return missionManager->isPlayingOneMission(); }
    void getOneMission(bool retry = false) { missionManager->getOneMission(retry); }
    void update(float dt) { missionManager->update(dt); }
    bool isMissionTimeOut() const { return missionManager->isMissionTimeOut(); }
    void setCurSceneId(unsigned sceneId) { missionManager->setCurSceneId(sceneId); }
    unsigned getCurSceneId() const { return missionManager->getCurSceneId(); }
    float getMissionLeftTime() const { return missionManager->getMissionLeftTime(); }
    void updateMissionStatus(Zombie_Type type) { missionManager->updateMissionStatus(type); }
    unsigned getMisstionID() const { return missionManager->getMisstionID(); }
    bool isSenceHasMisssion() const { return missionManager->isSenceHasMisssion(); }
    MissionTemplate getCurMissionTemplate() const { return missionManager->getCurMissionTemplate(); }
    MissionState* getCurMissionState() { return missionManager->getMissionState(); }
    void clear() { missionManager->clear(); }
    void setCurMissionFailed(bool failed) { missionManager->setCurMissionFailed(failed); }
    void getNewDailyMission() { missionManager->createDailyMission(); }

    // --- achievements: the rules over this record and the configuration's achievement table, made
    // on first use.
    AchievementRules& getAchievements();

    // Where a damaged save file was moved at the last load; "" when none was.
    const std::string& getDamagedCopyPath() const { return damagedCopyPath_; }

private:
    const GameConfigLoad& config() const;
    bool writeFile(const std::string& path, bool withCards);
    // Takes the record from the backup copy when its digest agrees and it loads.
    bool loadBackup(const DigestedFile& file);
    // Takes the record and moves the missions out of `parsed`.
    void takeRecord(PlayerDataFile::Parsed& parsed);
    void logLoaded(const PlayerDataFile::Parsed& parsed, size_t fileBytes, const std::string& path) const;
    void sendNewPlayerReward();

    PlayerDataNode record_;
    bool loaded = false;
    unsigned sceneCount = 0;
    bool allScenesUnlocked = false;
    std::string fileName;
    std::string saveFolder_;
    std::string savePath_;
    int64_t initWallTime_ = 0;  // wall-clock seconds when init ran
    const GameConfigLoad* config_ = nullptr;
    std::unique_ptr<GameMissionManager> missionManager;
    std::unique_ptr<AchievementRules> achievements_;
    std::string damagedCopyPath_;

    std::vector<NormalZombieInfo> normalZombieInfos_;
    std::vector<SpecialZombieInfo> specialZombieInfos_;
    std::vector<SkillIntrodutionInfo> skillInfos_;
    std::vector<WeaponIntroductionInfo> weaponInfos_;
    std::vector<SceneNameAndBossData> sceneNameAndBoss_;
};
