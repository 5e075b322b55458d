/*
 * Loads the kill-odds tables from a folder of small fixture files and checks that each value lands
 * in its field. Both tests first call useFixtureFolder(), which points the shared file and table
 * readers at the chosen folder, and then compare the struct returned by the loader. The readers
 * are shared by the whole process and are not set back afterwards, so a test that depends on other
 * paths has to set its own.
 */
#include "zombie/DeadProTableLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "engine/core/FileUtils.h"

namespace {

// Tables of the writable folder win over the search paths: use an empty one of the tests.
void useFixtureFolder(const std::string& folder) {
    const auto writable = std::filesystem::temp_directory_path() / "zombies-odds-loader";
    // A table left in this folder by an earlier run would be found before the fixtures, so the
    // folder is removed before it becomes the writable path.
    std::filesystem::remove_all(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable.string());
    // Replaces the whole list of search paths, so a table absent from the given folder cannot be
    // picked up from elsewhere.
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    // The reader caches tables by name: drop what another test loaded.
    for (const char* file :
         {DeadProTableLoader::kControlFile, DeadProTableLoader::kConfigFile, DeadProTableLoader::kBuffFile,
          DeadProTableLoader::kRules1File, DeadProTableLoader::kRules2File, DeadProTableLoader::kRules3File,
          DeadProTableLoader::kRestraintFile, DeadProTableLoader::kDecreaseFile}) {
        // Must happen before the loader runs: a table still cached would be returned without
        // looking at the new folder.
        CsvUtil::sharedCsvUtil()->releaseFile(file);
    }
}

// Small tables whose every cell is distinct, so a column read from the wrong place shows.
TEST(DeadProTableLoader, ReadsEveryColumnFromItsPlace) {
    useFixtureFolder(ZOMBIES_SOURCE_DIR "/tests/unit/zombie/fixtures");
    const GameConfigLoad config;
    const DeadProTables t = DeadProTableLoader::load(*CsvUtil::sharedCsvUtil(), config);

    EXPECT_EQ(t.buffInfo[0].firstValue, 11);
    // A different field is checked on each of the three entries, so both a wrong row and a wrong
    // column would change a number.
    EXPECT_EQ(t.buffInfo[1].duration, 22);
    EXPECT_FLOAT_EQ(t.buffInfo[2].value, 0.33f);
    EXPECT_EQ(t.buffInfo[2].enabled, 1);
    EXPECT_EQ(t.buffInfo[2].mode, 2);
    EXPECT_EQ(t.offLine.firstValue, 41);
    EXPECT_EQ(t.offLine.duration, 42);
    EXPECT_FLOAT_EQ(t.offLine.value, 0.43f);
    EXPECT_EQ(t.offLine.enabled, 1);
    EXPECT_EQ(t.offLine.mode, 1);
    EXPECT_EQ(t.offLine.offlineThreshold, 9000);
    EXPECT_EQ(t.fireTimes, 7);
    EXPECT_EQ(t.flushTimes, 8);
    // Rows 6, 4, 5, 7 in this order; the two whole numbers are floats truncated.
    EXPECT_EQ(t.special.first, 6);
    EXPECT_FLOAT_EQ(t.special.second, 0.25f);
    EXPECT_FLOAT_EQ(t.special.third, 0.75f);
    EXPECT_EQ(t.special.fourth, 4);

    ASSERT_EQ(t.buffs.size(), 2u);
    // The second row is checked, not the first, which also shows that reading moves on correctly
    // from row to row.
    EXPECT_EQ(t.buffs[1].id, 102);
    EXPECT_EQ(t.buffs[1].enabled, 0);
    EXPECT_FLOAT_EQ(t.buffs[1].addValue, -0.03f);
    EXPECT_FLOAT_EQ(t.buffs[1].mulValue, -0.04f);

    ASSERT_EQ(t.rules1.size(), 2u);
    // The three rule lists share one record type. All the columns are checked on this first list;
    // for the other two one value each shows that the right file went into the right list.
    const DeadProAIInfo& r = t.rules1[0];
    EXPECT_EQ(r.period, 60);
    EXPECT_EQ(r.payItem, 2);
    // The column is loaded all the same, and checking it helps show that the columns around it are
    // not shifted.
    EXPECT_EQ(r.unusedValue, 99);
    EXPECT_EQ(r.incomingItem, 6);
    EXPECT_FLOAT_EQ(r.incomingValue, -0.5f);
    EXPECT_EQ(r.buffType, 5);
    EXPECT_FLOAT_EQ(r.minDuration, 10.0f);
    EXPECT_FLOAT_EQ(r.maxDuration, 20.0f);
    ASSERT_EQ(t.rules2.size(), 1u);
    EXPECT_EQ(t.rules2[0].payItem, 3);
    ASSERT_EQ(t.rules3.size(), 1u);
    EXPECT_FLOAT_EQ(t.rules3[0].maxDuration, 1200.0f);

    ASSERT_EQ(t.restraints.size(), 1u);
    const AstringeBuffInfo& a = t.restraints[0];
    EXPECT_EQ(a.coinStep1, 100);
    EXPECT_EQ(a.payThreshold, 5);
    EXPECT_FLOAT_EQ(a.add1, 0.1f);
    EXPECT_FLOAT_EQ(a.mul1, 0.2f);
    EXPECT_EQ(a.coinStep2, 200);
    EXPECT_FLOAT_EQ(a.add2, 0.3f);
    EXPECT_FLOAT_EQ(a.mul2, 0.4f);
    EXPECT_EQ(a.coinStep3, 300);
    EXPECT_FLOAT_EQ(a.add3, 0.5f);
    EXPECT_FLOAT_EQ(a.mul3, 0.6f);
    EXPECT_FLOAT_EQ(a.duration, 45.5f);

    ASSERT_EQ(t.decreases.size(), 1u);
    const IncomingDecreaseInfo& d = t.decreases[0];
    EXPECT_EQ(d.zombieType, 7);
    EXPECT_EQ(d.resetTime, 120);
    EXPECT_FLOAT_EQ(d.add0, 0.5f);
    EXPECT_FLOAT_EQ(d.mul0, 0.25f);
    EXPECT_FLOAT_EQ(d.minDeadPro, 0.003f);
    // Columns are numbered from 1 but stored from index 0. For k = 3 the pair at index 2 is 0.003
    // and -0.03; the different sign and scale make a swap of the two columns visible, and the
    // changing k reveals a shift.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FLOAT_EQ(d.addK[k - 1], k / 1000.0f) << k;
        EXPECT_FLOAT_EQ(d.mulK[k - 1], -k / 100.0f) << k;
    }
}

// Without table files every list is empty and every value 0.
TEST(DeadProTableLoader, MissingFilesGiveEmptyLists) {
    // The folder does not exist, so this also depends on the cache being cleared: the tables read
    // by the test above would otherwise still be served.
    useFixtureFolder(ZOMBIES_SOURCE_DIR "/tests/unit/zombie/no-such-folder");
    const GameConfigLoad config;
    const DeadProTables t = DeadProTableLoader::load(*CsvUtil::sharedCsvUtil(), config);
    EXPECT_TRUE(t.buffs.empty());
    EXPECT_TRUE(t.rules1.empty());
    EXPECT_TRUE(t.rules2.empty());
    EXPECT_TRUE(t.rules3.empty());
    EXPECT_TRUE(t.restraints.empty());
    EXPECT_TRUE(t.decreases.empty());
    // A missing table is not an error for the caller. The single values come back as 0, which
    // leaves the offline entry disabled.
    EXPECT_EQ(t.offLine.offlineThreshold, 0);
    EXPECT_EQ(t.offLine.enabled, 0);
    EXPECT_EQ(t.fireTimes, 0);
}

}  // namespace
