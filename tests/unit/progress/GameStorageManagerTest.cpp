// The storage manager against real files: new players, old formats, expiry, damaged and unreadable
// files, cards, help documents, and a save killed half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "ZombiesConfig.h"
#include "app/ByteBuffer.h"
#include "data/unEncrypt.h"
#include "engine/core/LogCapture.h"
#include "progress/DigestedFile.h"
#include "progress/GameStorageManager.h"
#include "progress/PlayerDataFile.h"
#include "unit/progress/ProgressTestSupport.h"

using progress_test::ProgressWorld;
using progress_test::readBytes;
using progress_test::writeBytes;

namespace {

// The achievement fields of version 7: 40 counters of 8 bytes, then the reached and claimed flags.
constexpr size_t kAchievementBytes = 8 * kAchievementCounterCount + 2 * kAchievementFlagCount;

// The tests read the manager's files back with this key, so fileOnDisk() succeeds on a version 5
// file only if the manager scrambled it with the same one.
const char* kKey = zombies::config::kResourceKey;

class StorageTest : public ProgressWorld {
protected:
    // Hands back a manager that has its config and folder but has not been initialised. That gap
    // lets a test write the save file first, or check what an unloaded manager refuses to do. The
    // caller owns it, and destroying an initialised one saves again, so the place where it goes
    // out of scope matters.
    std::unique_ptr<GameStorageManager> start() {
        auto manager = std::make_unique<GameStorageManager>();
        manager->setConfig(&config);
        manager->setSaveFolder(folder.str());
        return manager;
    }

    // Parses the bytes on disk anew at each call, so it shows what was really saved and not what a
    // live manager holds in memory.
    PlayerDataFile::Parsed fileOnDisk() const { return PlayerDataFile::parse(readBytes(savePath()), kKey); }

    // A plain file of an older version holding `record` (layout cut after that version's fields).
    std::vector<uint8_t> oldFile(const PlayerDataNode& record, int32_t version,
                                 const DailyMissionMap& missions = {}) {
        std::vector<uint8_t> file = PlayerDataFile::build(record, missions, "");
        const size_t cards = 16 * record.specialSkillInfos.size();
        // Files before version 7 hold no achievements, before version 6 no battle reports (a count of
        // 0 here): their daily missions follow the record.
        const auto achievements = file.begin() + static_cast<std::ptrdiff_t>(15 + 816 + cards + 4);
        if (version < 7) file.erase(achievements, achievements + kAchievementBytes);
        const auto reports = file.begin() + static_cast<std::ptrdiff_t>(15 + 816 + cards);
        if (version < 6) file.erase(reports, reports + 4);
        if (version == 1) file.resize(15 + 732);
        if (version == 3) file.resize(15 + 744 + cards);
        file[11] = static_cast<uint8_t>(version);
        return file;
    }
};

// Values differ from a new player's defaults, so a load that silently fell back to defaults would
// show. The login time of 1 also differs from the test clock's 5000, which makes its replacement
// at load visible.
PlayerDataNode sampleRecord() {
    PlayerDataNode r;
    r.coins = 4321u;
    r.crystals = 77u;
    r.level = 9u;
    r.loginTime = 1u;
    r.hadUnlockScene[3] = 1;
    r.specialSkillInfos = {SpecialSkillInfo(3, 0, 10, 1)};
    r.airPlaneAttackSkill = 1u;
    r.loginDayCount = 3;
    return r;
}

}  // namespace

TEST_F(StorageTest, NewPlayerGetsAFileAndTheStartingCoinsAreReported) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    const std::vector<uint8_t> bytes = readBytes(savePath());
    const size_t missionBlock = 4 + 12 * (8 + 15 * 17);
    EXPECT_EQ(bytes.size(), 15 + 816 + 4 + kAchievementBytes + missionBlock);  // no battle reports
    const PlayerDataFile::Parsed parsed = fileOnDisk();
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.record.coins.getInt(), 1000);
    EXPECT_EQ(parsed.record.crystals.getInt(), 50);
    EXPECT_EQ(parsed.record.loginTime.getInt(), 5000);
    EXPECT_EQ(parsed.missions.size(), 12u);
    EXPECT_EQ(manager->getSceneCount(), 12u);
    EXPECT_FALSE(manager->isAllScenesUnlocked());

    TalkingDataThread::getInstance()->Update(0.2f);
    ASSERT_EQ(host->rewards.size(), 1u);
    EXPECT_EQ(host->rewards[0].first, 1000.0);
    EXPECT_EQ(host->rewards[0].second, "100");
}

TEST_F(StorageTest, Version4FileLoadsAndTheNextSaveWritesTheCurrentVersion) {
    PlayerDataNode record = sampleRecord();
    DailyMissionMap missions;
    missions[4] = std::vector<MissionState>(15);
    missions[4][0].missionId = 101;
    missions[4][0].isDone = true;
    writeBytes(savePath(), oldFile(record, 4, missions));

    auto manager = start();
    ASSERT_TRUE(manager->init());
    EXPECT_EQ(manager->getGloabalCurPlayerCoins(), 4321u);
    EXPECT_EQ(manager->getGlobalCurPlayerLevel(), 9u);
    EXPECT_EQ(manager->getLoginTime(), 5000u);  // replaced by the up-time at load
    EXPECT_EQ(manager->getPlayerData().loginDayCount, 3u);
    EXPECT_EQ(manager->getMissionManager()->getDailyMissions(), missions);

    clock.advance(60);
    ASSERT_TRUE(manager->SavePlayerData());
    const std::vector<uint8_t> bytes = readBytes(savePath());
    EXPECT_EQ(bytes[11], PlayerDataFile::kCurrentVersion);
    std::vector<uint8_t> plain = PlayerDataFile::build(manager->getPlayerData(), missions, "");
    EXPECT_EQ(bytes.size(), plain.size());
    EXPECT_NE(std::memcmp(bytes.data() + 15, plain.data() + 15, 16), 0);  // scrambled now
    const PlayerDataFile::Parsed parsed = fileOnDisk();
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.record.coins.getInt(), 4321);
    EXPECT_EQ(parsed.record.offlineTime.getInt(), 5060);
    EXPECT_EQ(parsed.missions, missions);
}

// The sample record has a card and a login day count of 3, but both lie beyond the version 1 cut,
// so they must come back as empty and 0. The unlock flags are the last field such a file holds and
// must survive.
TEST_F(StorageTest, Version1FileKeepsDefaultsAndTheFreshMissions) {
    writeBytes(savePath(), oldFile(sampleRecord(), 1));
    auto manager = start();
    ASSERT_TRUE(manager->init());
    EXPECT_EQ(manager->getGloabalCurPlayerCoins(), 4321u);
    EXPECT_EQ(manager->getGlobalHadUnlockScene()[3], 1);
    EXPECT_TRUE(manager->getVectorOfSpecialSkillInfo().empty());
    EXPECT_EQ(manager->getPlayerData().loginDayCount, 0u);
    // With no mission block in the file, the chains made for a new player stay in place: 12 scenes
    // with 15 missions each.
    const DailyMissionMap& chains = manager->getMissionManager()->getDailyMissions();
    ASSERT_EQ(chains.size(), 12u);
    EXPECT_EQ(chains.at(1).size(), 15u);
}

TEST_F(StorageTest, LegacyImageIsConvertedByTheNextSave) {
    std::vector<uint8_t> image(778, 0);
    std::memcpy(image.data(), "7d0", 3);            // coins 2000
    std::memcpy(image.data() + 20, "4", 1);         // level 4
    std::memcpy(image.data() + 30, "ffffffff", 8);  // negative crystals are mended to 0
    image[40] = 2;
    writeBytes(savePath(), image);

    auto manager = start();
    ASSERT_TRUE(manager->init());
    EXPECT_EQ(manager->getGloabalCurPlayerCoins(), 2000u);
    EXPECT_EQ(manager->getGlobalCurPlayerLevel(), 4u);
    EXPECT_EQ(manager->getGlobalCurPlayerCrystals(), 0u);
    EXPECT_EQ(manager->getGlobalCurPlayerSceneUnlockCode(), 2u);
    EXPECT_EQ(manager->getLoginTime(), 5000u);
    ASSERT_TRUE(manager->SavePlayerData());
    const PlayerDataFile::Parsed parsed = fileOnDisk();
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.kind, PlayerDataFile::Kind::Current);
    EXPECT_EQ(parsed.version, PlayerDataFile::kCurrentVersion);
    EXPECT_EQ(parsed.record.coins.getInt(), 2000);
}

TEST_F(StorageTest, BattleReportsWaitInTheSaveUpToTheirLimitOldestDroppedFirst) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    for (int i = 0; i <= kMaxQueuedBattleReports; ++i) {
        BattleSummary report;
        report.id = "report-" + std::to_string(i);
        report.scene = 1;
        manager->queueBattleReport(report);
    }
    EXPECT_TRUE(manager->forgetBattleReport("report-5"));
    EXPECT_FALSE(manager->forgetBattleReport("report-5"));
    EXPECT_FALSE(manager->forgetBattleReport("report-0")) << "the oldest went when the queue was full";
    ASSERT_TRUE(manager->SavePlayerData());

    auto again = start();
    ASSERT_TRUE(again->init());
    const std::vector<BattleSummary>& queue = again->getQueuedBattleReports();
    ASSERT_EQ(queue.size(), static_cast<size_t>(kMaxQueuedBattleReports - 1));
    EXPECT_EQ(queue.front().id, "report-1");
    EXPECT_EQ(queue.back().id, "report-" + std::to_string(kMaxQueuedBattleReports));
}

// The limit is 3 * 86400 = 259200 seconds and it is inclusive: an age of 259199 stays, 259200 is
// cleared to 0. Clearing happens during the save and affects both the file and the record in
// memory.
TEST_F(StorageTest, TimedUnlocksExpireAfterThreeDays) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    const int64_t now = engine::Clock::now();
    // A reference into the live record, not a copy. Writes through it reach the save, and the last
    // check of this test reads the cleared value through it.
    auto& points = manager->getGlobalBufferSceneUnlockTimePoint();
    points[0] = now - 999999;   // index 0 is never cleared
    points[1] = now - 259199;   // one second short of three days
    points[2] = now - 259200;   // exactly three days
    // Its age is -100, which is below the limit. The comparison has to be signed, or a future time
    // would look extremely old.
    points[3] = now + 100;      // in the future
    points[11] = now - 300000;  // last scene of 12
    points[12] = now - 300000;  // beyond the scene table: left alone
    ASSERT_TRUE(manager->SavePlayerData());
    const PlayerDataFile::Parsed parsed = fileOnDisk();
    const auto& saved = parsed.record.bufferSceneUnlockTimePoint;
    EXPECT_EQ(saved[0], now - 999999);
    EXPECT_EQ(saved[1], now - 259199);
    EXPECT_EQ(saved[2], 0);
    EXPECT_EQ(saved[3], now + 100);
    EXPECT_EQ(saved[11], 0);
    EXPECT_EQ(saved[12], now - 300000);
    EXPECT_EQ(points[2], 0);  // the record in memory too
}

TEST_F(StorageTest, AllScenesUnlockedTag) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    auto& points = manager->getGlobalBufferSceneUnlockTimePoint();
    // Index 0 is not set here and the tag must still become true, so that scene is not required.
    // What counts is indexes 1 to 11 without 10.
    for (int i = 1; i < 12; ++i) points[i] = 100;
    points[10] = 0;  // the eleventh scene is always open and does not count
    manager->updateHasUnlockAllSceneTag();
    EXPECT_TRUE(manager->isAllScenesUnlocked());
    // One required scene back at 0 must turn the tag off again, so the update works it out afresh
    // and does not latch it.
    points[5] = 0;
    manager->updateHasUnlockAllSceneTag();
    EXPECT_FALSE(manager->isAllScenesUnlocked());
}

TEST_F(StorageTest, DamagedFileIsKeptAsideAndNeverOverwritten) {
    PlayerDataNode record = sampleRecord();
    std::vector<uint8_t> good = PlayerDataFile::build(record, {}, kKey);
    const std::vector<uint8_t> cut(good.begin(), good.begin() + 400);
    writeBytes(savePath(), cut);

    {
        engine::LogCapture logs;
        auto manager = start();
        ASSERT_TRUE(manager->init());
        EXPECT_TRUE(logs.contains("[GameStorageManager] the save file does not load"));
        EXPECT_EQ(manager->getDamagedCopyPath(), savePath().string() + ".damaged");
        EXPECT_EQ(manager->getGloabalCurPlayerCoins(), 1000u);  // a new record
        manager->setGlobalCurPlayerCoins(1500);
        ASSERT_TRUE(manager->SavePlayerData());
    }
    EXPECT_EQ(readBytes(savePath().string() + ".damaged"), cut);
    EXPECT_EQ(fileOnDisk().record.coins.getInt(), 1500);

    // Damaged again: the second copy takes the next free name; the first stays as it was.
    std::vector<uint8_t> second(15 + 900, 0x5A);  // the header, then garbage
    std::copy(good.begin(), good.begin() + 15, second.begin());
    writeBytes(savePath(), second);
    auto manager = start();
    ASSERT_TRUE(manager->init());
    EXPECT_EQ(manager->getDamagedCopyPath(), savePath().string() + ".damaged.1");
    EXPECT_EQ(readBytes(savePath().string() + ".damaged"), cut);
    EXPECT_EQ(readBytes(savePath().string() + ".damaged.1"), second);
}

// Two saves, 4321 then 5000 coins: the second is the current copy, the first its backup. Each case
// damages what is on disk, and the next start must say so once and load the last good copy.
TEST_F(StorageTest, DamageIsDetectedAndThePreviousSaveIsLoaded) {
    const std::string path = savePath().string();
    struct Case {
        const char* what;
        std::function<void()> damage;
        unsigned coins;       // what the next start loads
        bool setAside;        // the current copy is kept as ".damaged"
        const char* logLine;  // "" when the start says nothing of damage
    };
    const auto flipAt = [&](size_t offset) {
        return [&, offset] {
            std::vector<uint8_t> bytes = readBytes(path);
            bytes.at(offset) ^= 0x04;
            writeBytes(path, bytes);
        };
    };
    const Case cases[] = {
        {"a flip in the first coins byte", flipAt(15), 4321, true, "loaded the previous save"},
        {"a flip in the header", flipAt(3), 4321, true, "loaded the previous save"},
        {"a flip in the last mission byte", [&] { flipAt(readBytes(path).size() - 1)(); }, 4321, true,
         "loaded the previous save"},
        {"cut short", [&] { std::filesystem::resize_file(path, 400); }, 4321, true,
         "loaded the previous save"},
        {"the current copy gone", [&] { std::filesystem::remove(path); }, 4321, false, ""},
        {"the digest list unreadable as digests",
         [&] { writeBytes(path + ".sha256", std::vector<uint8_t>(130, 'x')); }, 5000, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {"", ".bak", ".sha256", ".damaged"}) std::filesystem::remove(path + suffix);
        {
            auto manager = start();
            ASSERT_TRUE(manager->init());
            manager->setGlobalCurPlayerCoins(4321);
            ASSERT_TRUE(manager->SavePlayerData());
            manager->setGlobalCurPlayerCoins(5000);  // written by the exit save
        }
        c.damage();
        const std::vector<uint8_t> damaged = readBytes(path);

        engine::LogCapture logs;
        auto manager = start();
        ASSERT_TRUE(manager->init());
        EXPECT_EQ(manager->getGloabalCurPlayerCoins(), c.coins);
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(readBytes(path + ".damaged"), damaged);
        }
        if (*c.logLine != '\0') {
            const std::vector<std::string> lines = logs.lines();
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) {
                                        return line.find("does not load") != std::string::npos;
                                    }),
                      1);
            EXPECT_TRUE(logs.contains(c.logLine));
        } else {
            EXPECT_FALSE(logs.contains("does not load"));
        }
        // After the exit save the next start finds nothing wrong.
        manager.reset();
        EXPECT_EQ(DigestedFile(path).readCurrent().state, DigestedFile::State::Good);
    }
}

TEST_F(StorageTest, SingleByteChangesAnywhereInASaveAreDetected) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    manager->setGlobalCurPlayerCoins(4321);
    ASSERT_TRUE(manager->SavePlayerData());
    const DigestedFile file(savePath().string());
    ASSERT_EQ(file.readCurrent().state, DigestedFile::State::Good);
    const std::vector<uint8_t> good = readBytes(savePath());
    // Every header byte, then every 13th byte (so each byte of a word comes up) and the last one.
    std::vector<size_t> offsets;
    for (size_t offset = 0; offset < good.size(); offset += offset < 15 ? 1 : 13) offsets.push_back(offset);
    offsets.push_back(good.size() - 1);
    for (const size_t offset : offsets) {
        std::vector<uint8_t> changed = good;
        changed[offset] ^= static_cast<uint8_t>(1u << (offset % 8));
        writeBytes(savePath(), changed);
        EXPECT_EQ(file.readCurrent().state, DigestedFile::State::Damaged) << "offset " << offset;
    }
}

TEST_F(StorageTest, AFileWithoutDigestsLoadsAndTheNextSaveKeepsItAsTheBackup) {
    const std::vector<uint8_t> old = PlayerDataFile::build(sampleRecord(), {}, kKey);
    writeBytes(savePath(), old);
    engine::LogCapture logs;
    auto manager = start();
    ASSERT_TRUE(manager->init());
    EXPECT_EQ(manager->getGloabalCurPlayerCoins(), 4321u);
    EXPECT_FALSE(logs.contains("does not load"));
    manager->setGlobalCurPlayerCoins(6000);
    ASSERT_TRUE(manager->SavePlayerData());
    const DigestedFile file(savePath().string());
    EXPECT_EQ(file.readCurrent().state, DigestedFile::State::Good);
    const DigestedFile::Copy backup = file.readBackup();
    EXPECT_EQ(backup.state, DigestedFile::State::Good);
    EXPECT_EQ(backup.bytes, old);
}

TEST_F(StorageTest, UnreadableFileIsLeftAloneAndNothingIsSaved) {
    std::filesystem::create_directory(savePath());  // exists, opens, but cannot be read as a file
    engine::LogCapture logs;
    auto manager = start();
    // Failure to read is treated more strictly than damage: no new record is started over it, init
    // fails, and later saves are refused so that whatever is at the path stays.
    EXPECT_FALSE(manager->init());
    EXPECT_FALSE(manager->SavePlayerData());
    EXPECT_TRUE(std::filesystem::is_directory(savePath()));
    EXPECT_TRUE(logs.contains("nothing will be saved this run"));
}

// A file of zero bytes has nothing worth keeping, so init succeeds with a new player's 1000 coins
// and the following save makes the file whole.
TEST_F(StorageTest, EmptyFileStartsWithDefaults) {
    writeBytes(savePath(), {});
    auto manager = start();
    ASSERT_TRUE(manager->init());
    EXPECT_EQ(manager->getGloabalCurPlayerCoins(), 1000u);
    ASSERT_TRUE(manager->SavePlayerData());
    EXPECT_TRUE(fileOnDisk().ok);
}

TEST_F(StorageTest, CardsAreAddedAtTheEndAndRemovedOldestFirst) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    manager->deleteSpecialSkillInfoFromVec();  // empty: nothing to remove
    EXPECT_EQ(manager->getGlobalCurPlayerAirPlaneAttackSkill(), 0u);
    // The arguments are skillType, skillValue, skillMani and useCurMani. After three additions and
    // one removal the attack skill counter reads 2, in step with the cards left, of which types 2
    // and 3 remain.
    manager->addSpecialSkillInfoToVec(1, 0, 1, 0);
    manager->addSpecialSkillInfoToVec(2, 5, 10, 1);
    manager->addSpecialSkillInfoToVec(3, 6, 20, 0);
    manager->deleteSpecialSkillInfoFromVec();
    EXPECT_EQ(manager->getGlobalCurPlayerAirPlaneAttackSkill(), 2u);
    ASSERT_TRUE(manager->SavePlayerData());
    // Destroys the first manager, which saves once more, before the second one loads. Two live
    // managers on one path could overwrite each other's record.
    manager.reset();

    auto again = start();
    ASSERT_TRUE(again->init());
    const auto& cards = again->getVectorOfSpecialSkillInfo();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].skillType.getInt(), 2);
    EXPECT_EQ(cards[0].skillMani.getInt(), 10);
    EXPECT_EQ(cards[0].useCurMani.getInt(), 1);
    EXPECT_EQ(cards[1].skillType.getInt(), 3);
    EXPECT_EQ(again->getGlobalCurPlayerAirPlaneAttackSkill(), 2u);
}

TEST_F(StorageTest, DestructionSavesOnceMoreButOnlyWhenLoaded) {
    {
        auto manager = start();
        ASSERT_TRUE(manager->init());
        // There is no SavePlayerData call in this block, so the check after it relies on the
        // destructor to bring 777 to the disk.
        manager->setGlobalCurPlayerCoins(777);
    }
    EXPECT_EQ(fileOnDisk().record.coins.getInt(), 777);
    {
        auto idle = start();  // never initialised: must not write
        idle->setGlobalCurPlayerCoins(1);
    }
    EXPECT_EQ(fileOnDisk().record.coins.getInt(), 777);
}

TEST_F(StorageTest, HelpDocumentsAreReadByPosition) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    const auto& normal = manager->getNormalZombieInfos();
    ASSERT_EQ(normal.size(), 3u);
    EXPECT_EQ(normal[0].type, Zombie_Type_Child);
    EXPECT_EQ(normal[0].value, 2);
    // Zombie ids outside the known range, and id 0, turn into the normal type and not into an
    // error, so an odd id never drops the entry.
    EXPECT_EQ(normal[1].type, Zombie_Type_Normal);  // id 0
    EXPECT_EQ(normal[2].type, Zombie_Type_XiXueGui);
    EXPECT_EQ(normal[2].text, "Names of the cells do not matter.");
    const auto& special = manager->getSpecialZombieInfos();
    ASSERT_EQ(special.size(), 2u);
    EXPECT_EQ(special[0].text3, "Everywhere");
    EXPECT_EQ(special[1].type, Zombie_Type_Normal);  // id 30
    EXPECT_EQ(special[1].text3, "");
    ASSERT_EQ(manager->getSkillIntrodutionInfos().size(), 2u);
    EXPECT_EQ(manager->getSkillIntrodutionInfos()[0].skillKind, 5);
    EXPECT_EQ(manager->getSkillIntrodutionInfos()[1].skillKind, 1);
    ASSERT_EQ(manager->getWeaponIntroductionInfos().size(), 2u);
    EXPECT_EQ(manager->getWeaponIntroductionInfos()[0].weapon, Weapon_Type_Pea);
    EXPECT_EQ(manager->getWeaponIntroductionInfos()[1].weapon, Weapon_Type_Garlic);
    const auto& scenes = manager->getSceneNameAndBossData();
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[0].bossType, Zombie_Type_DaLiShen);
    EXPECT_EQ(scenes[1].bossType, Zombie_Type_Giant);
    // A scene entry may have no boss type, so code that uses bossType must be ready for
    // Zombie_Type_None.
    EXPECT_EQ(scenes[2].bossType, Zombie_Type_None);
    EXPECT_EQ(scenes[3].sceneName, "Capital");
}

TEST_F(StorageTest, MissingSceneDocumentFailsInitAndBlocksSaves) {
    // The search paths belong to a shared object, not to the manager. Pointing them at the save
    // folder alone makes the document lookup fail while the save path stays usable.
    engine::FileUtils::getInstance()->setSearchPaths({folder.str()});  // no documents here
    engine::LogCapture logs;
    auto manager = start();
    EXPECT_FALSE(manager->init());
    // A failed document load stops saving just as an unreadable save file does: only a manager
    // whose init succeeded may write.
    EXPECT_FALSE(manager->SavePlayerData());
    EXPECT_FALSE(manager->LoadSceneNameAndBossData());
    EXPECT_TRUE(logs.contains("Cannot load the SceneNameAndBoss file!"));
}

TEST_F(StorageTest, ZombieTypesAndRewardFactors) {
    // Pairs at both ends of the range: 1 and 29 have types of their own, while 0, 30 and -4 fall
    // back to normal.
    const std::pair<int, Zombie_Type> ids[] = {{0, Zombie_Type_Normal},    {1, Zombie_Type_Child},
                                               {29, Zombie_Type_XiXueGui}, {30, Zombie_Type_Normal},
                                               {-4, Zombie_Type_Normal},   {17, Zombie_Type_Apple}};
    for (const auto& [id, type] : ids) EXPECT_EQ(GameStorageManager::getZombieTypeByID(id), type) << id;

    // The new row covers 11 to 20 and stands in front of the others. The lookup for 1 must still
    // find 1.5 further back, so it has to match the range and cannot simply take the first row.
    config.DeadProAndRewardVec.insert(config.DeadProAndRewardVec.begin(), {11, 20, 1, 9.0f, 0.1f});
    // No init here: the factors come from the config alone, and since nothing was loaded,
    // destruction writes no file.
    auto manager = start();
    EXPECT_FLOAT_EQ(manager->getZomieDropCoinMani(Zombie_Type_Child, 1), 1.5f);
    EXPECT_FLOAT_EQ(manager->getZomieDropCoinMani(Zombie_Type_Aunt, 10), 7.5f);  // bounds included
    EXPECT_FLOAT_EQ(manager->getZomieDropCoinMani(Zombie_Type_Child, 11), 9.0f);
    EXPECT_FLOAT_EQ(manager->getZomieDropCoinMani(Zombie_Type_Normal, 11), 0.0f);  // no second row there
}

TEST_F(StorageTest, SaveKilledMidWayLeavesAWholeRecord) {
    auto manager = start();
    ASSERT_TRUE(manager->init());
    manager.reset();

    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            auto saver = start();
            if (!saver->init()) _exit(3);
            for (int i = 0; i < 25; ++i) saver->addSpecialSkillInfoToVec(1, 0, 1, 0);
            bool told = false;
            for (unsigned n = saver->getGloabalCurPlayerCoins() + 1;; ++n) {
                saver->setGlobalCurPlayerCoins(n);
                saver->SavePlayerData();
                if (!told && n % 50 == 0) {  // enough saves done: let the parent strike
                    (void)!write(ready[1], "x", 1);
                    told = true;
                }
            }
        }
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const PlayerDataFile::Parsed parsed = fileOnDisk();
        ASSERT_TRUE(parsed.ok) << "round " << round << ": " << parsed.error;
        const DigestedFile file(savePath().string());
        EXPECT_EQ(file.readCurrent().state, DigestedFile::State::Good) << "round " << round;
        const DigestedFile::State backup = file.readBackup().state;
        EXPECT_TRUE(backup == DigestedFile::State::Good || backup == DigestedFile::State::Missing);
        EXPECT_GE(parsed.record.coins.getInt(), 1000 + 50 * round);
        EXPECT_EQ(parsed.record.specialSkillInfos.size() % 25, 0u);
    }
}
