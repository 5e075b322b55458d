// Every table under assets/config/, read through the game's CSV reader and loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "ShippedAssets.h"
#include "data/BattleConfigLoad.h"
#include "data/ConfigColumns.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "data/TableCheck.h"
#include "data/TableRegistry.h"
#include "zombie/DeadProColumns.h"

namespace {

constexpr int kScenes = 12;
constexpr int kZombieTypes = 29;
// The multipliers in rising order; the unlock table is compared with them row by row, so the order
// matters as well as the values.
const int kManiLadder[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

class ConfigTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useShippedAssets(); }
    // Loaded on the first call and then shared by the tests of the process. That call comes after
    // SetUpTestSuite, which has to point the game at the shipped assets before any table is read.
    static const GameConfigLoad& config() {
        static const GameConfigLoad loaded;
        return loaded;
    }
};

// The registry names every shipped table once, so the loaders, the fuzzer and these tests see them all.
TEST_F(ConfigTables, EveryShippedTableIsRegisteredOnce) {
    std::set<std::string> registered;
    for (const TableInfo& table : TableRegistry::all()) {
        EXPECT_TRUE(registered.insert(table.file).second) << table.file << " is registered twice";
        // Compares addresses, so find() must return the very element that all() holds. The loop
        // variable has to stay a reference for this, as a copy would have another address.
        EXPECT_EQ(TableRegistry::find(table.file), &table);
    }
    std::set<std::string> shipped;
    // Looks at the folder itself and not at subfolders. The "config/" prefix gives the names the
    // form the registry uses, so the two sets can be compared directly and a file missing on
    // either side shows up.
    for (const auto& entry : std::filesystem::directory_iterator(assetPath("config")))
        if (entry.path().extension() == ".csv") shipped.insert("config/" + entry.path().filename().string());
    EXPECT_EQ(shipped, registered);
    EXPECT_EQ(TableRegistry::find("config/none.csv"), nullptr);
}

// Every registered table has one column description (the configuration loaders' or the kill-odds
// engine's), and every shipped table passes the check against it.
TEST_F(ConfigTables, EveryShippedTableIsDescribedOnceAndPassesItsCheck) {
    std::vector<TableSchema> schemas = columns::schemas();
    schemas.insert(schemas.end(), deadprocolumns::schemas().begin(), deadprocolumns::schemas().end());
    std::map<std::string, int> described;
    for (const TableSchema& schema : schemas) ++described[schema.table->file];
    for (const TableInfo& table : TableRegistry::all()) EXPECT_EQ(described[table.file], 1) << table.file;
    EXPECT_EQ(described.size(), TableRegistry::all().size());

    for (const TableProblem& problem : TableCheck::checkAll(schemas, *CsvUtil::sharedCsvUtil()))
        ADD_FAILURE() << problem.text;
    EXPECT_TRUE(config().problems().empty());
}

// The reader has no quoting and stops splitting at an empty cell or a blank line, so the files must
// have neither, and every row as many cells as the first.
TEST_F(ConfigTables, EveryTableIsRectangularWithoutEmptyCells) {
    for (const TableInfo& table : TableRegistry::all()) {
        const char* name = table.file;
        // Binary mode keeps line endings as they are in the file, so the search for a carriage
        // return below sees them on every platform.
        std::ifstream file(assetPath(name), std::ios::binary);
        ASSERT_TRUE(file) << name << " is missing";
        std::stringstream text;
        text << file.rdbuf();
        const std::string raw = text.str();
        // An empty cell shows as two commas in the middle of a row, as a comma before the line
        // break at its end, or as one right after a line break at its start.
        EXPECT_EQ(raw.find(",,"), std::string::npos) << name;
        EXPECT_EQ(raw.find("\n\n"), std::string::npos) << name;
        EXPECT_EQ(raw.find(",\n"), std::string::npos) << name;
        EXPECT_EQ(raw.find("\n,"), std::string::npos) << name;
        EXPECT_EQ(raw.find('\r'), std::string::npos) << name;
        EXPECT_EQ(raw.find('"'), std::string::npos) << name;
        // Must stop the test here, since back() on an empty string is undefined.
        ASSERT_FALSE(raw.empty()) << name;
        EXPECT_EQ(raw.back(), '\n') << name;

        const CsvUtil::Table& table = CsvUtil::sharedCsvUtil()->getTable(name);
        // Row 0 is the heading and also sets the width for the others, so a table with data has at
        // least two rows.
        ASSERT_GE(table.size(), 2u) << name << " has no data row";
        for (size_t r = 0; r < table.size(); ++r) {
            EXPECT_EQ(table[r].size(), table[0].size()) << name << " row " << r;
        }
    }
}

TEST_F(ConfigTables, FifteenMissionRingsWithPlayableTargets) {
    const auto& rings = config().MissionTemplateMap;
    ASSERT_EQ(rings.size(), 15u);
    // Shared by all the rings, so a mission id may not come back in another ring either.
    std::set<int> ids;
    for (int ring = 1; ring <= 15; ++ring) {
        ASSERT_TRUE(rings.count(ring)) << "ring " << ring;
        EXPECT_GE(rings.at(ring).size(), 3u) << "ring " << ring;
        for (const MissionTemplate& m : rings.at(ring)) {
            EXPECT_TRUE(ids.insert(m.id).second) << "mission id " << m.id << " repeats";
            EXPECT_GT(m.timeLimit, 0) << m.id;
            EXPECT_GT(m.scale, 0.0f) << m.id;
            // The first target slot must be in use. The other two may hold a count of 0, which
            // marks the slot as unused, and then its type is not looked at.
            EXPECT_GT(m.targetCount[0], 0) << m.id;
            for (int t = 0; t < 3; ++t) {
                if (m.targetCount[t] == 0) continue;
                // Targets are ordinary zombies that every scene sends.
                EXPECT_GE(m.targetType[t], 1) << m.id;
                EXPECT_LE(m.targetType[t], 10) << m.id;
            }
        }
    }
}

TEST_F(ConfigTables, LevelsClimbSteadily) {
    const std::vector<Level>& levels = config().LevelVec;
    ASSERT_GE(levels.size(), 60u);
    for (size_t i = 0; i < levels.size(); ++i) {
        // Levels count from 1 without gaps, so level 7 sits at index 6.
        EXPECT_EQ(levels[i].level, static_cast<int>(i) + 1);
        EXPECT_GT(levels[i].coinReward, 0);
        EXPECT_GT(levels[i].crystalReward, 0);
        if (i > 0) {
            // Must rise strictly: two levels with equal experience fail.
            EXPECT_GT(levels[i].experience, levels[i - 1].experience) << "level " << i + 1;
        }
    }
    // Every level has its weapon and multiplier row, and every scene offers a multiplier in range.
    const std::vector<UnlockConfig>& unlocks = config().UnlockConfigVec;
    ASSERT_EQ(unlocks.size(), levels.size());
    for (const UnlockConfig& u : unlocks) {
        // Counts the weapons whose cost lies within the level's range, both ends included. A level
        // with none would leave its player without a permitted weapon.
        const auto weapons = std::count_if(
            config().WeaponBulletVec.begin(), config().WeaponBulletVec.end(),
            [&](const WeaponBullet& w) { return w.cost >= u.minWeaponCost && w.cost <= u.maxWeaponCost; });
        EXPECT_GE(weapons, 1) << "level " << u.level;
        // The multiplier range is tested against each scene separately, because a value offered in
        // one scene does not help in another.
        for (int scene = 1; scene <= kScenes; ++scene) {
            const bool offered = std::any_of(
                config().SenceManiVec.begin(), config().SenceManiVec.end(), [&](const SenceMani& m) {
                    return m.sceneId == scene && m.mani >= u.minMani && m.mani <= u.maxMani;
                });
            EXPECT_TRUE(offered) << "level " << u.level << " scene " << scene;
        }
        // 0 means that the level opens no scene. Other values run from 2 to 12, so scene 1 is not
        // among those a level opens.
        if (u.sceneUnlock != 0) {
            EXPECT_EQ(u.weaponNotice, 0) << u.level;  // a scene unlock shows only without notices
            EXPECT_EQ(u.maniNotice, 0) << u.level;
            EXPECT_GE(u.sceneUnlock, 2);
            EXPECT_LE(u.sceneUnlock, kScenes);
        }
    }
}

TEST_F(ConfigTables, ScenesMultipliersAndUnlockSteps) {
    const std::vector<SenceInfo>& scenes = config().SenceInfoVec;
    ASSERT_EQ(scenes.size(), static_cast<size_t>(kScenes));
    for (int i = 0; i < kScenes; ++i) {
        EXPECT_EQ(scenes[i].sceneId, i + 1);
        EXPECT_FALSE(scenes[i].name.empty());
        EXPECT_GT(scenes[i].rewardFactor, 0.0f);
    }
    const std::vector<ManiUnlockInfo>& steps = config().ManiUnlockVec;
    ASSERT_EQ(steps.size(), std::size(kManiLadder));
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].mani, kManiLadder[i]);
        EXPECT_GE(steps[i].plantType, 1);
        EXPECT_LE(steps[i].plantType, 6);
        if (i > 0) {
            // Neighbouring steps may cost the same, but a higher multiplier may not be cheaper
            // than the one before it.
            EXPECT_GE(steps[i].crystalPrice, steps[i - 1].crystalPrice);
        }
    }
    // The thief pays for every multiplier and weapon cost the shop offers.
    std::set<int> keys;
    // Collects the keys of the thief table for the lookup below. A row may pay a fixed amount, so
    // its minimum can equal its maximum.
    for (const Theif_Cry& row : config().TheifCryVec) {
        keys.insert(row.key);
        EXPECT_LE(row.minCrystals, row.maxCrystals) << row.key;
    }
    for (int mani : kManiLadder) {
        for (const WeaponBullet& w : config().WeaponBulletVec) {
            if (w.cost != 500) {
                // The key is the product of multiplier and weapon cost: a cost of 20 at multiplier
                // 50 would need a row with key 1000. Weapons of cost 500 are left out, so their
                // products need no row.
                EXPECT_TRUE(keys.count(mani * w.cost)) << mani << " x " << w.cost;
            }
        }
    }
    // The air strike has a row per multiplier, one probability per zombie type after column 1.
    ASSERT_EQ(config().SpecialSkillDeadProVec.size(), std::size(kManiLadder));
    for (const SpecialSkillDeadPro& row : config().SpecialSkillDeadProVec) {
        EXPECT_EQ(row.deadPro.size(), static_cast<size_t>(kZombieTypes + 1)) << row.mani;
    }
}

TEST_F(ConfigTables, WeaponsAndTheirBulletTables) {
    std::set<int> plants;
    bool doubleWeapon = false;
    for (const WeaponBullet& w : config().WeaponBulletVec) {
        plants.insert(w.plantType);
        doubleWeapon = doubleWeapon || w.cost == 500;
        int weights = 0;
        // Bullets belong to a weapon through the cost, the only link between the two tables. The
        // weights of one cost must add up to 100, so a weapon without any bullet row also fails,
        // with a sum of 0.
        for (const BulletConfig& b : config().BulletConfigVec) {
            if (b.cost != w.cost) continue;
            weights += b.weight;
            EXPECT_GT(b.K, 0.0f) << w.cost;
            EXPECT_GT(b.speed, 0.0f) << w.cost;
            // A zero in either the width or the height makes the product zero, so one check covers
            // both sides of the blast area.
            EXPECT_GT(b.blastWidth * b.blastHeight, 0.0f) << w.cost;
        }
        EXPECT_EQ(weights, 100) << "bullet weights of cost " << w.cost;
    }
    // A set drops repeats, so several weapons may share a plant type, but each of the six types
    // needs at least one weapon and no other type may occur.
    EXPECT_EQ(plants, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(doubleWeapon) << "the air strike's double weapon needs a row of cost 500";
}

TEST_F(ConfigTables, OneRewardRowPerZombieTypePerLevelRange) {
    const std::vector<DeadProAndRewardInfo>& rows = config().DeadProAndRewardVec;
    // The rows come in blocks of 29, one block per level range. The division without remainder
    // also keeps the inner loop from reading past the end of the last block.
    ASSERT_EQ(rows.size() % kZombieTypes, 0u);
    // The level the next block has to start at. If a block covers levels 1 to 10, the following
    // one must begin at 11, so the ranges can neither overlap nor leave a gap.
    int expectedMin = 1;
    for (size_t start = 0; start < rows.size(); start += kZombieTypes) {
        EXPECT_EQ(rows[start].minLevel, expectedMin);
        for (int t = 0; t < kZombieTypes; ++t) {
            const DeadProAndRewardInfo& row = rows[start + t];
            // Within a block the types run from 1 to 29 in order, and each row repeats the range
            // of the block's first row.
            EXPECT_EQ(row.zombieType, t + 1) << "range from " << rows[start].minLevel;
            EXPECT_EQ(row.minLevel, rows[start].minLevel);
            EXPECT_EQ(row.maxLevel, rows[start].maxLevel);
            EXPECT_GT(row.deadPro, 0.0f);
            EXPECT_LT(row.deadPro, 1.0f);
            EXPECT_GE(row.rewardFactor, 1.0f);
        }
        expectedMin = rows[start].maxLevel + 1;
    }
    // After the loop this is the upper end of the last range. An empty table would leave 0 here
    // and fail as well.
    EXPECT_GE(expectedMin - 1, static_cast<int>(config().LevelVec.size()))
        << "the last range must reach the top level";
}

TEST_F(ConfigTables, LuckyWheel) {
    ASSERT_EQ(config().LuckywheelVec.size(), 12u);
    int weights = 0;
    for (const LuckyWheelOptionInfo& o : config().LuckywheelVec) {
        weights += o.weight;
        EXPECT_FALSE(o.picture.empty());
    }
    // The weights act as percentages over the twelve options.
    EXPECT_EQ(weights, 100);
    // Each upgrade step k replaces the options of zombie type 4, 5, 6, 14, 7 in turn.
    const int stepTypes[] = {4, 5, 6, 14, 7};
    for (int type : stepTypes) {
        EXPECT_TRUE(std::any_of(config().LuckywheelVec.begin(), config().LuckywheelVec.end(),
                                [&](const LuckyWheelOptionInfo& o) { return o.optionType == type; }))
            << "no wheel option of upgrade type " << type;
    }
    // One row for each of the five upgrade steps listed above.
    ASSERT_EQ(config().Luckywheelconfig3Vec.size(), 5u);
    EXPECT_GT(config().getLuckywheelconfig2().freeSpins, 0);
    EXPECT_GT(config().getLuckywheelconfig2().crystalPriceStep, 0);
}

TEST_F(ConfigTables, GameSettingsHoldAll46Rows) {
    // The 46 settings plus the heading row.
    EXPECT_EQ(CsvUtil::sharedCsvUtil()->getFileRowColNum(GameSettingInfo::kFile).rows(), 47);
    GameSettingInfo& s = GameSettingInfo::getInstance();
    // The settings object is shared and has to be filled before it is read. Each test calls load()
    // itself, because it may run alone in its process.
    s.load();
    for (int row : {3, 5, 7, 29, 32, 35, 37, 45, 46}) EXPECT_GT(s.getInt(row), 0) << "setting " << row;
    // These rows hold the lower bound of a pair whose upper bound is the next row: setting 3 may
    // not exceed 4, nor 35 exceed 36. Equal bounds are allowed.
    for (int pair : {3, 5, 7, 35}) EXPECT_LE(s.getInt(pair), s.getInt(pair + 1)) << "settings " << pair;
    for (int row : {30, 31, 38, 39, 40, 41}) EXPECT_GT(s.getFloat(row), 0.0f) << "setting " << row;
    EXPECT_LT(s.getInt(46), s.getInt(29));
}

TEST_F(ConfigTables, EverySceneHasItsWaves) {
    GameSettingInfo& settings = GameSettingInfo::getInstance();
    settings.load();
    for (int scene = 1; scene <= kScenes; ++scene) {
        const BattleConfigTables t = BattleConfigLoad::load(scene, settings, config());
        ASSERT_EQ(t.zombieConfig.size(), static_cast<size_t>(kZombieTypes)) << scene;
        // Proves that every type from 1 to 29 can be looked up. The boss check further down
        // follows such a pointer without testing it.
        for (int type = 1; type <= kZombieTypes; ++type) ASSERT_NE(t.zombieConfigOf(type), nullptr) << type;
        const BirthPro* birth = t.birthProOf(scene);
        ASSERT_NE(birth, nullptr) << scene;
        ASSERT_EQ(birth->size(), static_cast<size_t>(kZombieTypes));
        // The start value has to be 0.0f, as an integer 0 would make accumulate cut off the
        // fraction at every step. The comparison allows for the small rounding error of adding 29
        // floats.
        EXPECT_FLOAT_EQ(std::accumulate(birth->begin(), birth->end(), 0.0f), 100.0f) << scene;
        int positions = 0;
        for (const ZombiePos& p : t.zombiePos) positions += p.weight;
        EXPECT_EQ(positions, 100);
        // A scene has exactly one regular boss but may have several random ones, as long as there
        // is at least one.
        EXPECT_EQ(t.regularBosses.size(), 1u) << scene;
        EXPECT_FALSE(t.randomBosses.empty()) << scene;
        // The boss table names only a zombie type; this follows it to the zombie's own row, which
        // must carry a boss flag of 2 or more.
        for (const RegularZombie& b : t.regularBosses) EXPECT_GE(t.zombieConfigOf(b.zombieType)->bossFlag, 2);
        EXPECT_FALSE(t.uncleBird2.empty());
        EXPECT_FALSE(t.uncleBird3.empty());
        EXPECT_FALSE(t.uncleBird4.empty());
        ASSERT_FALSE(t.queuesInScene.empty()) << scene;
        // Follows each queue of the scene to its groups by queue id, and each group to its zombies
        // by sub-queue id. A break at either step would give a queue with nothing to send.
        for (const auto& q : t.queuesInScene) {
            int groups = 0;
            for (const ZombieQueueGroupConfig& g : t.queueGroups) {
                if (g.queueId != q.queueId) continue;
                ++groups;
                EXPECT_TRUE(
                    std::any_of(config().ZombieQueueConfigVec.begin(), config().ZombieQueueConfigVec.end(),
                                [&](const ZombieQueueConfig& z) { return z.subQueueId == g.subQueueId; }))
                    << "sub-queue " << g.subQueueId << " has no zombies";
            }
            // Without this a queue that no group refers to would pass, because the check inside
            // the loop would never run for it.
            EXPECT_GT(groups, 0) << "queue " << q.queueId;
        }
        EXPECT_EQ(t.crySpell.size(), 5u);
        EXPECT_EQ(t.weaponConfig.size(), 6u);
        EXPECT_FALSE(t.senceMani.empty());
    }
}

// Every achievement reads as a task with its target, shows a picture the package has, and a harder
// step of the same task pays more.
TEST_F(ConfigTables, AchievementsNameTheirTasksAndPictures) {
    GameStringManager* strings = GameStringManager::getInstance();
    ASSERT_TRUE(strings->init());
    std::ifstream names(std::string(ZOMBIES_ASSETS_DIR) + "/../tests/content/PackagedNames.txt");
    std::set<std::string> packaged;
    for (std::string row; std::getline(names, row);) {
        std::istringstream fields(row);
        std::string kind, name;
        if (row.empty() || row[0] == '#' || !(fields >> kind >> name)) continue;
        packaged.insert(name);
    }
    std::set<int> ids;
    std::map<std::pair<int, int>, std::pair<int, int>> lastStep;  // (kind, param) -> (target, coins)
    ASSERT_GE(config().AchievementVec.size(), 30u);
    for (const AchievementInfo& a : config().AchievementVec) {
        SCOPED_TRACE("achievement " + std::to_string(a.id));
        EXPECT_TRUE(ids.insert(a.id).second) << "id twice";
        const char* task = strings->getStringByID(a.text);
        ASSERT_NE(task, nullptr);
        EXPECT_NE(std::string(task).find("%d"), std::string::npos) << "the task names no target";
        EXPECT_EQ(packaged.count(a.picture), 1u) << a.picture << " is not in the package";
        EXPECT_EQ(a.kind == 1, a.param != 0) << "only catch counts name a zombie type";
        EXPECT_GT(a.coins + a.crystals, 0);
        const auto step = std::make_pair(a.kind, a.param);
        if (auto last = lastStep.find(step); last != lastStep.end()) {
            EXPECT_GT(a.target, last->second.first);
            EXPECT_GT(a.coins, last->second.second);
        }
        lastStep[step] = {a.target, a.coins};
    }
}

}  // namespace
