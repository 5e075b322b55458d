/*
 * Fills the configuration records by passing each table's data rows through a small function that
 * maps columns to fields. The constructor runs the whole load, so the shared instance is complete
 * when first handed out. Cells come from the CsvUtil cache, so a repeated load sees a changed file
 * only if its cached table was released first.
 */
#include "data/GameConfigLoad.h"

#include "data/CsvRows.h"
#include "data/CsvUtil.h"
#include "data/TableRegistry.h"

namespace {
// Shared by both wheel option tables, which have the same columns. The text in column 3 fills the
// last field, after the number in column 4.
LuckyWheelOptionInfo wheelOption(const CsvRows& c) {
    return {c.i(0), c.i(1), c.i(2), c.i(4), c.s(3)};
}
}  // namespace

GameConfigLoad* GameConfigLoad::getInstance() {
    static GameConfigLoad instance;
    return &instance;
}

GameConfigLoad::GameConfigLoad() {
    loadConfigFile();
}

// The constructor has already loaded everything, so calling this again costs nothing and rereads
// nothing.
bool GameConfigLoad::init() {
    return true;
}

std::vector<MissionTemplate> GameConfigLoad::getMissionsOfRing(int ring) const {
    // find is used rather than operator[], which would insert an empty ring and could not be
    // called in a const method.
    auto it = MissionTemplateMap.find(ring);
    return it == MissionTemplateMap.end() ? std::vector<MissionTemplate>{} : it->second;
}

void GameConfigLoad::loadConfigFile() {
    // Missions are appended to their ring, so without this a second load would double them. The
    // vectors below are assigned whole and need no clearing.
    MissionTemplateMap.clear();
    for (const MissionTemplate& m :
         CsvRows::load<MissionTemplate>(tables::kMissions.file, [](const CsvRows& c) {
             // Values are placed by position, so their order must follow the record's fields.
             // Columns 6 to 11 alternate between two triples: 6, 8 and 10 go to the first, 7, 9
             // and 11 to the second.
             return MissionTemplate{c.i(0),
                                    c.i(1),
                                    c.i(2),
                                    c.i(3),
                                    c.f(4),
                                    c.f(5),
                                    {c.i(6), c.i(8), c.i(10)},
                                    {c.i(7), c.i(9), c.i(11)}};
         })) {
        MissionTemplateMap[m.ring].push_back(m);
    }

    LevelVec = CsvRows::load<Level>(tables::kLevels.file, [](const CsvRows& c) {
        return Level{c.i(0), c.i(1), c.i(2), c.i(3)};
    });

    LuckywheelVec = CsvRows::load<LuckyWheelOptionInfo>(tables::kLuckyWheel.file, wheelOption);

    // The one table without a header row.
    const std::string wheelSettings = tables::kLuckyWheelSettings.file;
    // Rows 0 and 1 each give one setting from column 1. Starting at row 1, as the other tables do,
    // would lose the first.
    Luckywheelconfig2 = {CsvRows(wheelSettings, 0).i(1), CsvRows(wheelSettings, 1).i(1)};

    Luckywheelconfig3Vec = CsvRows::load<LuckyWheelOptionInfo>(tables::kLuckyWheelUpgrades.file, wheelOption);

    WeaponManiVec = CsvRows::load<WeaponManiInfo>(tables::kWeaponMani.file, [](const CsvRows& c) {
        return WeaponManiInfo{c.i(0), c.i(1), c.i(2), c.i(3), c.i(4)};
    });

    TheifCryVec = CsvRows::load<Theif_Cry>(tables::kThiefCrystals.file, [](const CsvRows& c) {
        return Theif_Cry{c.i(0), c.i(1), c.i(2), c.i(3)};
    });

    SenceInfoVec = CsvRows::load<SenceInfo>(tables::kScenes.file, [](const CsvRows& c) {
        return SenceInfo{c.i(0), c.s(1), c.i(2), c.i(3), c.i(4), c.i(5), c.f(6), c.f(7)};
    });

    ManiUnlockVec = CsvRows::load<ManiUnlockInfo>(tables::kManiUnlocks.file, [](const CsvRows& c) {
        return ManiUnlockInfo{c.i(0), c.i(1), c.i(2), c.i(3)};
    });

    ZombieQueueConfigVec =
        CsvRows::load<ZombieQueueConfig>(tables::kQueuePositions.file, [](const CsvRows& c) {
            // Columns 5 to 8 form one nested group of four floats, and column 9 follows it as a
            // whole number.
            return ZombieQueueConfig{c.i(0), c.i(1), c.f(2), c.f(3), c.i(4), {c.f(5), c.f(6), c.f(7), c.f(8)},
                                     c.i(9)};
        });

    // One float per column of row 0 after the key, however many cells a later row has.
    const std::string skillFile = tables::kSpecialSkillOdds.file;
    // The width is read once and captured by value, so each record gets the same number of floats.
    // If row 0 has 5 cells, each record holds 4, with 0 for cells a shorter row lacks.
    const int skillCols = CsvRows::columns(skillFile);
    SpecialSkillDeadProVec = CsvRows::load<SpecialSkillDeadPro>(skillFile, [skillCols](const CsvRows& c) {
        SpecialSkillDeadPro row{c.i(0), {}};
        for (int col = 1; col < skillCols; ++col) row.deadPro.push_back(c.f(col));
        return row;
    });

    WeaponBulletVec = CsvRows::load<WeaponBullet>(tables::kWeaponBullets.file, [](const CsvRows& c) {
        return WeaponBullet{c.i(0), c.i(1), c.i(2), c.f(3), c.f(4)};
    });

    SenceManiVec = CsvRows::load<SenceMani>(tables::kSceneMani.file, [](const CsvRows& c) {
        return SenceMani{c.i(0), c.i(1)};
    });

    UnlockConfigVec = CsvRows::load<UnlockConfig>(tables::kLevelUnlocks.file, [](const CsvRows& c) {
        return UnlockConfig{c.i(0), c.i(1), c.i(2), c.i(3), c.i(4), c.i(5), c.i(6), c.i(7)};
    });

    BulletConfigVec = CsvRows::load<BulletConfig>(tables::kBullets.file, [](const CsvRows& c) {
        return BulletConfig{c.i(0), c.i(1), c.f(2), c.i(3), c.f(4), c.f(5), c.f(6), c.f(7), c.f(8)};
    });

    DeadProAndRewardVec =
        CsvRows::load<DeadProAndRewardInfo>(tables::kOddsAndRewards.file, [](const CsvRows& c) {
            return DeadProAndRewardInfo{c.i(0), c.i(1), c.i(2), c.f(3), c.f(4)};
        });
}
