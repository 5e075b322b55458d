#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/GameRandom.h"
#include "data/BattleConfigLoad.h"
#include "data/BattleSettings.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "engine/core/FileUtils.h"
#include "support/GameSingletons.h"

namespace {
// The fixture tables as the package; an empty writable folder.
class ConfigTables : public ::testing::Test {
protected:
    void SetUp() override {
        writable_ = std::filesystem::temp_directory_path() / "zombies-config-tables";
        std::filesystem::remove_all(writable_);
        testsupport::resetGameSingletons();
        engine::FileUtils::getInstance()->setSearchPaths({ZOMBIES_SOURCE_DIR "/tests/unit/data/fixtures"});
        engine::FileUtils::getInstance()->setWritablePath(writable_.string());
    }
    void TearDown() override {
        testsupport::resetGameSingletons();
        std::filesystem::remove_all(writable_);
    }
    void writeWritable(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((writable_ / name).parent_path());
        std::ofstream(writable_ / name) << text;
        CsvUtil::sharedCsvUtil()->releaseFile(name);
    }
    std::filesystem::path writable_;
};
}  // namespace

TEST_F(ConfigTables, GameConfigLoadReadsEveryTable) {
    GameConfigLoad config;
    // The entries are rings, not missions: ring 1 alone holds two missions and ring 2 at least one
    // more, yet the size is 2.
    ASSERT_EQ(config.MissionTemplateMap.size(), 2u);
    const std::vector<MissionTemplate> ring1 = config.getMissionsOfRing(1);
    ASSERT_EQ(ring1.size(), 2u);
    EXPECT_EQ(ring1[1].id, 2);
    EXPECT_EQ(ring1[1].timeLimit, 92);
    EXPECT_FLOAT_EQ(ring1[1].coinFactor, 0.25f);
    EXPECT_EQ(ring1[1].targetType[1], 5);
    EXPECT_EQ(ring1[1].targetCount[1], 7);
    EXPECT_EQ(config.getMissionsOfRing(2)[0].targetCount[2], 6);
    // Asking for a ring without rows gives an empty vector, so callers must check before indexing.
    EXPECT_TRUE(config.getMissionsOfRing(9).empty());

    ASSERT_EQ(config.getLevelVec().size(), 2u);
    EXPECT_EQ(config.getLevelVec()[1].experience, 250);

    ASSERT_EQ(config.getLuckywheelVec().size(), 2u);
    EXPECT_EQ(config.getLuckywheelVec()[0].value, 300);
    EXPECT_EQ(config.getLuckywheelVec()[0].weight, 40);
    EXPECT_EQ(config.getLuckywheelVec()[0].picture, "wheel_coin.png");
    EXPECT_EQ(config.getLuckywheelconfig3Vec()[0].id, 7);
    // The one table without a header: rows 0 and 1.
    EXPECT_EQ(config.getLuckywheelconfig2().freeSpins, 3);
    EXPECT_EQ(config.getLuckywheelconfig2().crystalPriceStep, 5);

    EXPECT_EQ(config.getWeaponManiVec()[1].sceneId, 2);
    EXPECT_EQ(config.getTheifCryVec()[0].maxCrystals, 3);
    ASSERT_EQ(config.getSenceInfoVec().size(), 2u);
    EXPECT_EQ(config.getSenceInfoVec()[1].name, "Street");
    EXPECT_EQ(config.getSenceInfoVec()[1].unlockCoins, 1000);
    EXPECT_FLOAT_EQ(config.getSenceInfoVec()[1].rewardFactor, 1.2f);
    EXPECT_EQ(config.getManiUnlockVec()[0].crystalPrice, 10);
    EXPECT_EQ(config.ZombieQueueConfigVec[0].releaseFlag, 1);
    EXPECT_FLOAT_EQ(config.ZombieQueueConfigVec[0].move[3], 0.4f);
    EXPECT_FLOAT_EQ(config.WeaponBulletVec[1].spread, 15.5f);
    // These are the rows of all scenes; BattleTablesOfOneScene finds only two in its senceMani for
    // scene 1.
    EXPECT_EQ(config.SenceManiVec.size(), 3u);
    EXPECT_EQ(config.UnlockConfigVec[0].maniNotice, 1);
    EXPECT_FLOAT_EQ(config.BulletConfigVec[0].K, 1.25f);
    EXPECT_FLOAT_EQ(config.BulletConfigVec[0].blastWidth, 90.0f);
    EXPECT_FLOAT_EQ(config.DeadProAndRewardVec[0].deadPro, 0.25f);

    config.setCurLockWeaponPosition(4);
    EXPECT_EQ(config.getCurLockWeaponPosition(), 4);
}

TEST_F(ConfigTables, SpecialSkillRowsHaveTheWidthOfTheHeader) {
    GameConfigLoad config;
    ASSERT_EQ(config.SpecialSkillDeadProVec.size(), 2u);
    // Exact comparison of floats works here because 0.5, 0.25 and 0.125 are powers of two and have
    // exact binary forms.
    EXPECT_EQ(config.SpecialSkillDeadProVec[0].deadPro, (std::vector<float>{0.5f, 0.25f, 0.125f}));
    // The second row has two more cells than the header: they are not read.
    EXPECT_EQ(config.SpecialSkillDeadProVec[1].mani, 2);
    EXPECT_EQ(config.SpecialSkillDeadProVec[1].deadPro.size(), 3u);
}

TEST_F(ConfigTables, HeaderOnlyOrMissingTablesGiveEmptyVectors) {
    // A header and no data rows. This copy in the writable folder hides the fixture table of the
    // same name.
    writeWritable("config/levelconfig.csv", "level,exp,coins,crystals\n");
    std::filesystem::create_directories(writable_ / "config");
    // The constructor loads the tables itself, so the writable file has to be in place before this
    // line.
    GameConfigLoad config;
    EXPECT_TRUE(config.getLevelVec().empty());

    // Points at a folder that is never created, so the tables can no longer be found there.
    engine::FileUtils::getInstance()->setSearchPaths({(writable_ / "nothing").string()});
    // Without this the reload could be served from the tables already parsed out of the fixtures.
    CsvUtil::sharedCsvUtil()->releaseAllFiles();
    // Reloads the same object, which still holds the fixture rows. The empty results below show
    // that a load clears old contents even when a table is missing; freeSpins, for one, drops from
    // 3 to 0.
    config.loadConfigFile();
    EXPECT_TRUE(config.getSenceInfoVec().empty());
    EXPECT_TRUE(config.MissionTemplateMap.empty());
    EXPECT_EQ(config.getLuckywheelconfig2().freeSpins, 0);
}

TEST_F(ConfigTables, GameSettingsByRowType) {
    GameSettingInfo settings;
    settings.load();
    EXPECT_EQ(settings.getInt(1), 10);
    EXPECT_EQ(settings.getInt(29), 290);
    EXPECT_FLOAT_EQ(settings.getFloat(30), 1.5f);
    EXPECT_FLOAT_EQ(settings.getFloat(31), 120.5f);
    EXPECT_FLOAT_EQ(settings.getFloat(38), 2.5f);
    EXPECT_EQ(settings.getInt(46), 460);
    // Numbers on either side of the valid rows, 0 and 47, answer 0 instead of failing.
    EXPECT_EQ(settings.getInt(0), 0);
    EXPECT_EQ(settings.getInt(47), 0);
}

TEST_F(ConfigTables, FloatSettingsHaveASafeWholeNumberView) {
    // Converting a float outside the int range, or a NaN, is undefined behaviour in C++, so getInt
    // has to handle those values before it casts. Fractions are cut toward zero (-2.9 gives -2,
    // not -3), large values stop at the int limits, and NaN becomes 0.
    struct Case {
        float value;
        int whole;
    };
    const Case cases[] = {{2.9f, 2},
                          {-2.9f, -2},
                          {1e10f, INT_MAX},
                          {-1e10f, INT_MIN},
                          {std::numeric_limits<float>::infinity(), INT_MAX},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    GameSettingInfo settings;
    for (const Case& c : cases) {
        settings.setFloat(30, c.value);
        EXPECT_EQ(settings.getInt(30), c.whole) << c.value;
    }
    // The same through the table file: a cell too large for a float reads as infinity.
    std::string text = "setting,value\n";
    // Builds rows 1 to 31, each with the value 1 except the last. 1e40 is above the largest float,
    // about 3.4e38, so row 31 becomes infinity and its whole-number view is INT_MAX, while row 30
    // still reads as 1.
    for (int row = 1; row <= 31; ++row) text += "s," + std::string(row == 31 ? "1e40" : "1") + "\n";
    writeWritable(GameSettingInfo::kFile, text);
    settings.load();
    EXPECT_EQ(settings.getInt(31), INT_MAX);
    EXPECT_EQ(settings.getInt(30), 1);
}

TEST_F(ConfigTables, BattleTablesOfOneScene) {
    GameSettingInfo settings;
    settings.load();
    GameConfigLoad config;
    GameRandom::seed(7);
    const BattleConfigTables t = BattleConfigLoad::load(1, settings, config);

    EXPECT_GE(t.formationInterval2, 20);
    EXPECT_LT(t.formationInterval2, 30);
    EXPECT_EQ(t.formationInterval3, 40);  // equal bounds
    EXPECT_GE(t.formationInterval4, 50);
    EXPECT_LT(t.formationInterval4, 70);
    EXPECT_GE(t.randomBossInterval, 100);
    EXPECT_LT(t.randomBossInterval, 200);
    EXPECT_FLOAT_EQ(Apple_Bowb_Range, 120.5f);

    ASSERT_EQ(t.uncleBird4.size(), 1u);
    EXPECT_EQ(t.uncleBird4[0].types[4], 3);
    EXPECT_FLOAT_EQ(t.uncleBird4[0].spaceB, 40.0f);
    EXPECT_EQ(t.uncleBird3[0].direction, 0);
    EXPECT_FLOAT_EQ(t.uncleBird2[0].spaceA, 45.0f);
    EXPECT_EQ(t.uncleBird2[0].direction, 1);

    const ZombieConfigInfo* boss = t.zombieConfigOf(21);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->golds, 300.0f);
    EXPECT_EQ(boss->bossFlag, 2);
    EXPECT_EQ(boss->cryStallCount, 3);
    EXPECT_EQ(boss->rewardBoxThreshold, 500);
    EXPECT_FLOAT_EQ(boss->dropCardChance, 0.25f);
    EXPECT_EQ(t.zombieConfigOf(5), nullptr);

    ASSERT_NE(t.birthProOf(2), nullptr);
    EXPECT_EQ(*t.birthProOf(2), (BirthPro{10, 10, 80}));
    EXPECT_EQ(t.birthProOf(3), nullptr);
    EXPECT_EQ(t.zombiePos[1].weight, 40);
    EXPECT_FLOAT_EQ(t.weaponConfig[0].autoShootInterval, 0.35f);

    ASSERT_EQ(t.regularBosses.size(), 2u);
    EXPECT_EQ(t.regularBosses[0].interval, 60);
    EXPECT_GE(t.regularBosses[1].interval, 30);
    EXPECT_LT(t.regularBosses[1].interval, 90);
    ASSERT_EQ(t.randomBosses.size(), 1u);
    EXPECT_EQ(t.randomBosses[0].zombieType, 25);
    EXPECT_FLOAT_EQ(t.queueGroups[1].interval, 30.5f);
    ASSERT_EQ(t.queuesInScene.size(), 2u);
    EXPECT_EQ(t.queuesInScene[1].queueId, 3);
    ASSERT_EQ(t.senceMani.size(), 2u);
    EXPECT_EQ(t.senceMani[1].mani, 2);
}

TEST_F(ConfigTables, SpellRowsSetTheSpellSettings) {
    // settings.load() is deliberately not needed here: the values checked below follow from the
    // rows in crySpell.
    GameSettingInfo settings;
    GameConfigLoad config;
    const BattleConfigTables t = BattleConfigLoad::load(1, settings, config);
    EXPECT_EQ(t.crySpell.size(), 6u);  // the unknown type 9 is kept but sets nothing
    // These variables live outside t and keep their values after the test, so another load in the
    // same process can change what they hold.
    EXPECT_FLOAT_EQ(LockTargetSpellDTime, 8.0f);
    EXPECT_EQ(LockTargetSpell_Consume_Cry, 2);
    EXPECT_FLOAT_EQ(LockTargetCDTime, 40.0f);
    EXPECT_FLOAT_EQ(AutoShootCDTime, 140.0f);
    EXPECT_EQ(FastShootMultipl, 5);
    EXPECT_FLOAT_EQ(FastShootSpellDTime, 7.0f);
    EXPECT_EQ(LockScreenSpell_Consume_Cry, 5);
    EXPECT_FLOAT_EQ(Manification_100_Spell_Time, 12.0f);
    EXPECT_EQ(Manification_100, 100);
}

TEST(BattleConfigLoad, IntervalDrawsNeverReachTheHighest) {
    GameRandom::seed(1);
    for (int i = 0; i < 500; ++i) {
        const int v = BattleConfigLoad::drawInterval(3, 5);
        ASSERT_TRUE(v == 3 || v == 4) << v;
    }
    EXPECT_EQ(BattleConfigLoad::drawInterval(9, 9), 9);
    EXPECT_EQ(BattleConfigLoad::drawInterval(9, 2), 9);  // reversed bounds: the lowest
    // Bounds whose distance passes the int range still draw from the whole range between them.
    GameRandom::seed(3);
    bool upperHalf = false;
    for (int i = 0; i < 50; ++i) {
        ASSERT_LT(BattleConfigLoad::drawInterval(INT_MIN, INT_MAX), INT_MAX);
        const int v = BattleConfigLoad::drawInterval(-2000000000, 2000000000);
        ASSERT_GE(v, -2000000000);
        ASSERT_LT(v, 2000000000);
        upperHalf = upperHalf || v > 0;
    }
    EXPECT_TRUE(upperHalf);
}
