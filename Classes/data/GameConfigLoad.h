#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/ConfigRecords.h"
#include "data/TableCheck.h"

// The process-wide configuration records: every table under "config/" that is not loaded per battle
// (BattleConfigLoad) or by the kill-odds engine. Row 0 of a table is a header, except in
// "config/luckywheelconfig2.csv". Loads once, on first use; a missing table is an empty vector (and
// a problem of the check).
class GameConfigLoad {
public:
    static GameConfigLoad* getInstance();
    /// Drops the tables; the next getInstance() loads them again from the files.
    static void destroyInstance();

    // Answers whether every table passed its check when the tables were loaded (the singleton loads
    // them on creation); the faults are in problems() and the log.
    bool init();
    // Reads all tables again in load order, replacing what was loaded, then checks every table of
    // ConfigColumns.h (the battle tables and the game settings too) against its description.
    void loadConfigFile();
    // What the last load found wrong with the tables, by file, row and column; empty when all passed.
    const std::vector<TableProblem>& problems() const { return problems_; }

    virtual std::vector<ManiUnlockInfo> getManiUnlockVec() const { return ManiUnlockVec; }
    virtual std::vector<WeaponManiInfo> getWeaponManiVec() const { return WeaponManiVec; }
    virtual std::vector<Theif_Cry> getTheifCryVec() const { return TheifCryVec; }
    virtual std::vector<SenceInfo> getSenceInfoVec() const { return SenceInfoVec; }
    virtual std::vector<Level> getLevelVec() const { return LevelVec; }
    virtual std::vector<LuckyWheelOptionInfo> getLuckywheelVec() const { return LuckywheelVec; }
    virtual std::vector<LuckyWheelOptionInfo> getLuckywheelconfig3Vec() const { return Luckywheelconfig3Vec; }
    virtual LuckyWheelConfigInfo getLuckywheelconfig2() const { return Luckywheelconfig2; }
    // The position the weapon-unlock screen returns to.
    virtual int getCurLockWeaponPosition() const { return curLockWeaponPosition_; }
    virtual void setCurLockWeaponPosition(int position) { curLockWeaponPosition_ = position; }

    // The rows of one ring of missions; empty for an unknown ring.
    std::vector<MissionTemplate> getMissionsOfRing(int ring) const;

    // Read directly by the battle, the kill-odds engine, levels and missions.
    std::map<int, std::vector<MissionTemplate>> MissionTemplateMap;  // by ring, rows in file order
    std::vector<Level> LevelVec;
    std::vector<LuckyWheelOptionInfo> LuckywheelVec;
    LuckyWheelConfigInfo Luckywheelconfig2;
    std::vector<LuckyWheelOptionInfo> Luckywheelconfig3Vec;  // row k - 1 serves upgrade step k
    std::vector<WeaponManiInfo> WeaponManiVec;
    std::vector<Theif_Cry> TheifCryVec;
    std::vector<SenceInfo> SenceInfoVec;
    std::vector<ManiUnlockInfo> ManiUnlockVec;
    std::vector<ZombieQueueConfig> ZombieQueueConfigVec;
    std::vector<SpecialSkillDeadPro> SpecialSkillDeadProVec;
    std::vector<WeaponBullet> WeaponBulletVec;
    std::vector<SenceMani> SenceManiVec;
    std::vector<UnlockConfig> UnlockConfigVec;
    std::vector<BulletConfig> BulletConfigVec;
    std::vector<DeadProAndRewardInfo> DeadProAndRewardVec;
    std::vector<AchievementInfo> AchievementVec;  // in table order

    // A fresh, loaded instance (tests and tools); the game uses getInstance().
    GameConfigLoad();
    virtual ~GameConfigLoad() = default;

private:
    int curLockWeaponPosition_ = 0;
    std::vector<TableProblem> problems_;
};
