// The save file's byte layout: header, scrambled body, version gates, legacy images, damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ZombiesConfig.h"
#include "app/ByteBuffer.h"
#include "app/ByteBufferException.h"
#include "data/unEncrypt.h"
#include "progress/DailyMissionBlock.h"
#include "progress/PlayerDataFile.h"

namespace {

const char* kKey = zombies::config::kResourceKey;
constexpr size_t kHeader = PlayerDataFile::kHeaderBytes;
// The achievement fields of version 7: 40 counters of 8 bytes, then the reached and claimed flags.
constexpr size_t kAchievementBytes = 8 * kAchievementCounterCount + 2 * kAchievementFlagCount;

// A record whose every field holds a value of its own, so a field at a wrong offset shows.
PlayerDataNode distinctRecord() {
    PlayerDataNode r;
    r.coins = 123456u;
    r.exp = 7890u;
    r.level = 12u;
    r.crystals = 345u;
    r.sceneUnlockCode = 6;
    r.sceneUnlockWeaponMani = 50u;
    r.offlineTime = 1111u;
    r.loginTime = 2222u;
    for (int i = 0; i < kMaxSceneCount; ++i) {
        r.freshManGuideTag[i] = static_cast<uint8_t>(i % 2);
        r.bufferSceneUnlockTimePoint[i] = 1700000000LL + i;
        r.curSceneWeaponID[i] = 100 + i;
        r.hadUnlockScene[i] = static_cast<uint8_t>(i % 3 == 0);
    }
    r.specialSkillInfos = {SpecialSkillInfo(1, 2, 3, 0), SpecialSkillInfo(4, 5, 6, 1)};
    r.airPlaneAttackSkill = 2u;
    r.reservedWordA = 0xA1A2A3A4;
    for (int i = 0; i < kSkillCDCount; ++i) r.skillCDTime[i] = 30 + i;
    r.noCDTimeLeft = 12.5f;
    r.reservedWordB = 0xB1B2B3B4;
    r.reservedWordC = 0xC1C2C3C4;
    r.specialWaveTimer = 33.25f;
    r.loginRewardTaken = 1;
    r.loginDayCount = 4;
    r.levelSevenCardGiven = 1;
    r.levelEightCardGiven = 0;
    BattleSummary first;
    first.id = "0123456789abcdef0123456789abcdef";
    first.scene = 3;
    first.level = 12;
    first.shots = 400;
    first.spent = 1ULL << 40;  // past 32 bits
    first.wonDrops = 11;
    first.wonLevel = 22;
    first.wonGift = 33;
    first.wonMiniGame = 44;
    first.seconds = 95;
    first.endedAt = 1773144000;
    first.version = "0.1.0";
    BattleSummary second = first;
    second.id = "fedcba9876543210fedcba9876543210";
    second.record = std::string("inputs\0with a zero", 19);
    r.battleReports = {first, second};
    for (int i = 0; i < kAchievementCounterCount; ++i) r.achievementCounters[i] = 5000000000LL + i;
    r.achievementReached[0] = r.achievementReached[63] = 1;
    r.achievementClaimed[1] = 1;
    return r;
}

// The offset of the battle-report count in a body: after the version-4 fields and the cards.
size_t reportCountOffset(const PlayerDataNode& r) {
    return 816 + 16 * r.specialSkillInfos.size();
}

DailyMissionMap twoChains() {
    DailyMissionMap missions;
    std::vector<MissionState> chain(15);
    for (int i = 0; i < 15; ++i) {
        chain[i].missionId = 1000 + i;
        // Missions 0 to 3 are done and the rest are open, which gives both states of the flag. The
        // kill counts vary by slot in the first place and are fixed at 7 in the third.
        chain[i].isDone = i < 4;
        chain[i].killCount[0] = static_cast<uint32_t>(i);
        chain[i].killCount[2] = 7;
        chain[i].reward = 999;  // not stored
    }
    // Scene 3 is put in before scene 1, yet the file must list scene 1 first, as the layout test
    // checks.
    missions[3] = chain;
    missions[1] = chain;
    return missions;
}

// Undoes the scrambling for a version 5 file and returns the body alone, so that read positions
// equal body offsets. unEncrypt starts at the body because the key counts from there, not from the
// file's first byte. The file must be at least as long as the header.
ByteBuffer plainBody(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> body(file.begin() + kHeader, file.end());
    unEncrypt(body.data(), body.size(), kKey);
    ByteBuffer buffer;
    buffer.append(body.data(), body.size());
    return buffer;
}

// Every field of every queued report as "name=value", in file order.
std::vector<std::string> reportFields(const PlayerDataNode& r) {
    std::vector<std::string> out;
    for (const BattleSummary& report : r.battleReports) {
        visitBattleSummaryFields(report, [&](const char* name, const auto& value) {
            std::ostringstream text;
            text << name << '=' << value;
            out.push_back(text.str());
        });
    }
    return out;
}

void expectSameRecord(const PlayerDataNode& a, const PlayerDataNode& b) {
    EXPECT_EQ(a.coins.getInt(), b.coins.getInt());
    EXPECT_EQ(a.exp.getInt(), b.exp.getInt());
    EXPECT_EQ(a.level.getInt(), b.level.getInt());
    EXPECT_EQ(a.crystals.getInt(), b.crystals.getInt());
    EXPECT_EQ(a.sceneUnlockCode, b.sceneUnlockCode);
    EXPECT_EQ(a.sceneUnlockWeaponMani.getInt(), b.sceneUnlockWeaponMani.getInt());
    EXPECT_EQ(a.offlineTime.getInt(), b.offlineTime.getInt());
    EXPECT_EQ(a.loginTime.getInt(), b.loginTime.getInt());
    EXPECT_EQ(a.freshManGuideTag, b.freshManGuideTag);
    EXPECT_EQ(a.bufferSceneUnlockTimePoint, b.bufferSceneUnlockTimePoint);
    EXPECT_EQ(a.curSceneWeaponID, b.curSceneWeaponID);
    EXPECT_EQ(a.hadUnlockScene, b.hadUnlockScene);
    EXPECT_EQ(a.airPlaneAttackSkill.getInt(), b.airPlaneAttackSkill.getInt());
    ASSERT_EQ(a.specialSkillInfos.size(), b.specialSkillInfos.size());
    for (size_t i = 0; i < a.specialSkillInfos.size(); ++i) {
        EXPECT_EQ(a.specialSkillInfos[i].skillType.getInt(), b.specialSkillInfos[i].skillType.getInt());
        EXPECT_EQ(a.specialSkillInfos[i].skillValue.getInt(), b.specialSkillInfos[i].skillValue.getInt());
        EXPECT_EQ(a.specialSkillInfos[i].skillMani.getInt(), b.specialSkillInfos[i].skillMani.getInt());
        EXPECT_EQ(a.specialSkillInfos[i].useCurMani.getInt(), b.specialSkillInfos[i].useCurMani.getInt());
    }
    EXPECT_EQ(a.reservedWordA, b.reservedWordA);
    EXPECT_EQ(a.skillCDTime, b.skillCDTime);
    EXPECT_EQ(a.noCDTimeLeft, b.noCDTimeLeft);
    EXPECT_EQ(a.reservedWordB, b.reservedWordB);
    EXPECT_EQ(a.reservedWordC, b.reservedWordC);
    EXPECT_EQ(a.specialWaveTimer, b.specialWaveTimer);
    EXPECT_EQ(a.loginRewardTaken, b.loginRewardTaken);
    EXPECT_EQ(a.loginDayCount, b.loginDayCount);
    EXPECT_EQ(a.levelSevenCardGiven, b.levelSevenCardGiven);
    EXPECT_EQ(a.levelEightCardGiven, b.levelEightCardGiven);
    EXPECT_EQ(reportFields(a), reportFields(b));
    EXPECT_EQ(a.achievementCounters, b.achievementCounters);
    EXPECT_EQ(a.achievementReached, b.achievementReached);
    EXPECT_EQ(a.achievementClaimed, b.achievementClaimed);
}

// Rewards are not compared, because the file does not store them: a chain built with 999 comes
// back with 0 and still counts as the same.
void expectSameMissions(const DailyMissionMap& a, const DailyMissionMap& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [scene, chain] : a) {
        // Checked before at(), which would throw on a missing scene and hide which one it was.
        ASSERT_EQ(b.count(scene), 1u) << scene;
        const auto& other = b.at(scene);
        ASSERT_EQ(chain.size(), other.size());
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].isDone, other[i].isDone);
            EXPECT_EQ(chain[i].missionId, other[i].missionId);
            for (int t = 0; t < 3; ++t) EXPECT_EQ(chain[i].killCount[t], other[i].killCount[t]);
        }
    }
}

// A file of an older `version`: the current layout without the fields that version lacks, plain up
// to version 4, scrambled from version 5 on.
std::vector<uint8_t> plainFileOfVersion(const PlayerDataNode& record, const DailyMissionMap& missions,
                                        int32_t version) {
    std::vector<uint8_t> file = PlayerDataFile::build(record, missions, "");
    const size_t cards = 16 * record.specialSkillInfos.size();
    // The battle reports (version 6) follow the record; the achievements (version 7) follow them.
    // Each report: four u32 numbers, six u64 numbers and three texts, each with a u32 length.
    size_t reportBytes = 4;
    for (const BattleSummary& report : record.battleReports)
        reportBytes +=
            4 * 4 + 8 * 6 + 4 * 3 + report.id.size() + report.version.size() + report.record.size();
    const auto at = [&](size_t offset) { return file.begin() + static_cast<std::ptrdiff_t>(offset); };
    const size_t reports = kHeader + reportCountOffset(record);
    if (version < 7) file.erase(at(reports + reportBytes), at(reports + reportBytes + kAchievementBytes));
    if (version < 6) file.erase(at(reports), at(reports + reportBytes));
    if (version == 1) file.resize(kHeader + 732);
    if (version == 2) file.resize(kHeader + 740 + cards);
    if (version == 3) file.resize(kHeader + 744 + cards);
    ByteBuffer v;
    v << version;
    std::memcpy(file.data() + 11, v.contents(), 4);
    if (version > 4) unEncrypt(file.data() + kHeader, file.size() - kHeader, kKey);
    return file;
}

}  // namespace

TEST(PlayerDataFile, NewPlayerFileLayout) {
    PlayerDataNode record;  // a new player's defaults
    record.offlineTime = 77u;
    record.loginTime = 88u;
    record.specialSkillInfos = {SpecialSkillInfo(2, 0, 1, 0)};  // a new file writes no cards
    const std::vector<uint8_t> file = PlayerDataFile::build(record, DailyMissionMap(), kKey, false);

    ASSERT_EQ(file.size(), kHeader + 816 + 4 + kAchievementBytes + 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "newStorage");
    EXPECT_EQ(file[10], 0);
    EXPECT_EQ((std::vector<uint8_t>(file.begin() + 11, file.begin() + 15)),
              (std::vector<uint8_t>{7, 0, 0, 0}));

    ByteBuffer body = plainBody(file);
    const uint32_t expectedStart[] = {1000, 0, 1, 50, 1, 1, 77, 88};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(body.read<uint32_t>(4 * i), expectedStart[i]) << "word " << i;
    for (size_t p = 32; p < 732; ++p) EXPECT_EQ(body.contents()[p], 0) << "offset " << p;
    EXPECT_EQ(body.read<uint32_t>(732), 0u);  // airPlaneAttackSkill
    EXPECT_EQ(body.read<uint32_t>(736), 0u);  // card count
    for (size_t p = 740; p < 816; ++p) EXPECT_EQ(body.contents()[p], 0) << "offset " << p;
    EXPECT_EQ(body.read<uint32_t>(816), 0u);  // no battle reports
    for (size_t p = 820; p < 820 + kAchievementBytes; ++p) EXPECT_EQ(body.contents()[p], 0) << "offset " << p;
    EXPECT_EQ(body.read<uint32_t>(820 + kAchievementBytes), 0u);  // no mission chains

    // The body is scrambled: the coin word does not show in the file.
    EXPECT_NE(std::memcmp(file.data() + kHeader, body.contents(), 8), 0);
}

TEST(PlayerDataFile, FieldOffsetsWithCards) {
    const PlayerDataNode r = distinctRecord();
    const std::vector<uint8_t> file = PlayerDataFile::build(r, twoChains(), kKey);
    ByteBuffer b = plainBody(file);
    const size_t n16 = 32;  // two cards

    EXPECT_EQ(b.read<uint32_t>(0), 123456u);
    EXPECT_EQ(b.read<uint32_t>(16), 6u);
    EXPECT_EQ(b.read<uint32_t>(28), 2222u);
    EXPECT_EQ(b.contents()[33], 1);
    EXPECT_EQ(b.read<int64_t>(82 + 8 * 49), 1700000049LL);
    EXPECT_EQ(b.read<int32_t>(482 + 4 * 3), 103);
    EXPECT_EQ(b.contents()[682 + 3], 1);
    EXPECT_EQ(b.read<uint32_t>(732), 2u);
    EXPECT_EQ(b.read<uint32_t>(736), 2u);
    const uint32_t cards[] = {1, 2, 3, 0, 4, 5, 6, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.read<uint32_t>(740 + 4 * i), cards[i]);
    EXPECT_EQ(b.read<uint32_t>(740 + n16), 0xA1A2A3A4u);
    EXPECT_EQ(b.read<int32_t>(744 + n16 + 36), 39);
    EXPECT_EQ(b.read<float>(784 + n16), 12.5f);
    EXPECT_EQ(b.read<uint32_t>(788 + n16), 0xB1B2B3B4u);
    EXPECT_EQ(b.read<uint32_t>(792 + n16), 0xC1C2C3C4u);
    EXPECT_EQ(b.read<float>(796 + n16), 33.25f);
    EXPECT_EQ(b.read<uint32_t>(800 + n16), 1u);
    EXPECT_EQ(b.read<uint32_t>(804 + n16), 4u);
    EXPECT_EQ(b.read<uint32_t>(808 + n16), 1u);
    EXPECT_EQ(b.read<uint32_t>(812 + n16), 0u);
    // Battle reports: a count, then each report's numbers and length-prefixed texts.
    const size_t reports = 816 + n16;
    EXPECT_EQ(b.read<uint32_t>(reports), 2u);
    EXPECT_EQ(b.read<uint32_t>(reports + 4), 32u);  // the first id's length
    EXPECT_EQ(b.contents()[reports + 8], '0');
    EXPECT_EQ(b.read<uint32_t>(reports + 40), 3u);                  // its scene
    EXPECT_EQ(b.read<uint64_t>(reports + 52), 1ULL << 40);          // its coins spent
    const size_t reportBytes = 4 + 32 + 4 * 4 + 8 * 6 + 4 + 5 + 4;  // id, numbers, version, no record
    const size_t secondReport = reports + 4 + reportBytes;
    EXPECT_EQ(b.read<uint32_t>(secondReport), 32u);
    EXPECT_EQ(b.contents()[secondReport + 4], 'f');
    // Achievements: the counters, then the reached and the claimed flags.
    const size_t achievements =
        secondReport + reportBytes + 19;  // the second report holds a record of 19 bytes
    EXPECT_EQ(b.read<int64_t>(achievements), 5000000000LL);
    EXPECT_EQ(b.read<int64_t>(achievements + 8 * 39), 5000000039LL);
    const size_t flags = achievements + 8 * kAchievementCounterCount;
    EXPECT_EQ(b.contents()[flags], 1);
    EXPECT_EQ(b.contents()[flags + 63], 1);
    EXPECT_EQ(b.contents()[flags + 64 + 1], 1);
    // Mission block: 2 scenes in ascending id; scene 1 first, 15 slots of 17 bytes.
    const size_t m = achievements + kAchievementBytes;
    EXPECT_EQ(b.read<uint32_t>(m), 2u);
    EXPECT_EQ(b.read<uint32_t>(m + 4), 1u);
    EXPECT_EQ(b.read<uint32_t>(m + 8), 15u);
    EXPECT_EQ(b.contents()[m + 12], 1);                 // slot 0 done
    EXPECT_EQ(b.read<uint32_t>(m + 13), 1000u);         // its mission id
    EXPECT_EQ(b.read<uint32_t>(m + 25), 7u);            // its third kill count
    EXPECT_EQ(b.read<uint32_t>(m + 12 + 15 * 17), 3u);  // second scene id
    EXPECT_EQ(b.size(), m + 4 + 2 * (8 + 15 * 17));
}

TEST(PlayerDataFile, KeyRestartsAtBodyOffset1024) {
    // Five chains bring the body to 848 + 4 + 5 * 263 = 2167 bytes, enough to pass both 1024 and
    // 2048, where the key has to start over.
    DailyMissionMap missions = twoChains();
    missions[7] = missions[1];
    missions[9] = missions[1];
    missions[12] = missions[1];
    const PlayerDataNode r = distinctRecord();
    const std::vector<uint8_t> scrambled = PlayerDataFile::build(r, missions, kKey);
    const std::vector<uint8_t> plain = PlayerDataFile::build(r, missions, "");
    ASSERT_EQ(scrambled.size(), plain.size());
    ASSERT_GT(plain.size(), kHeader + 2100);
    const size_t keyLength = std::strlen(kKey);
    // The expected positions below are worked out for a length of 37, so a key of another length
    // must stop the test here.
    ASSERT_EQ(keyLength, 37u);
    // Scrambling is an XOR, so combining the scrambled byte with the plain one yields the key byte
    // used at that offset.
    auto keyAt = [&](size_t bodyOffset) {
        return static_cast<uint8_t>(scrambled[kHeader + bodyOffset] ^ plain[kHeader + bodyOffset]);
    };
    // 1023 % 37 is 24. Without a restart the next offset would use key byte 25 and offset 2048
    // byte 13, while both must use byte 0.
    EXPECT_EQ(keyAt(1023), static_cast<uint8_t>(kKey[24]));
    EXPECT_EQ(keyAt(1024), static_cast<uint8_t>(kKey[0]));
    EXPECT_EQ(keyAt(2048), static_cast<uint8_t>(kKey[0]));
    for (size_t p = 0; p < plain.size() - kHeader; ++p) {
        ASSERT_EQ(keyAt(p), static_cast<uint8_t>(kKey[(p % 1024) % keyLength])) << "body offset " << p;
    }
    // The header stays plain in every file; the parser needs the name and version before it can
    // tell whether the body is scrambled.
    for (size_t p = 0; p < kHeader; ++p) EXPECT_EQ(scrambled[p], plain[p]);
}

TEST(PlayerDataFile, RoundTripKeepsEveryField) {
    const PlayerDataNode r = distinctRecord();
    const DailyMissionMap missions = twoChains();
    const PlayerDataFile::Parsed parsed =
        PlayerDataFile::parse(PlayerDataFile::build(r, missions, kKey), kKey);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.kind, PlayerDataFile::Kind::Current);
    EXPECT_EQ(parsed.version, PlayerDataFile::kCurrentVersion);
    EXPECT_TRUE(parsed.hasMissions);
    EXPECT_EQ(parsed.trailingBytes, 0u);
    expectSameRecord(parsed.record, r);
    expectSameMissions(parsed.missions, missions);
    EXPECT_EQ(parsed.missions.at(1)[0].reward, 0u);  // rewards are not stored
}

TEST(PlayerDataFile, OlderVersionsReadTheirFieldsOnly) {
    const PlayerDataNode r = distinctRecord();
    const PlayerDataNode defaults;
    struct Case {
        int32_t version;
        bool cards, reservedA, rest;
    } cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, false},
                 {4, true, true, true},    {5, true, true, true},   {6, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const PlayerDataFile::Parsed p =
            PlayerDataFile::parse(plainFileOfVersion(r, twoChains(), c.version), kKey);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.version, c.version);
        EXPECT_EQ(p.record.coins.getInt(), 123456);
        EXPECT_EQ(p.record.hadUnlockScene, r.hadUnlockScene);
        EXPECT_EQ(p.record.specialSkillInfos.size(), c.cards ? 2u : 0u);
        EXPECT_EQ(p.record.airPlaneAttackSkill.getInt(), c.cards ? 2 : 0);
        EXPECT_EQ(p.record.reservedWordA, c.reservedA ? r.reservedWordA : defaults.reservedWordA);
        EXPECT_EQ(p.record.skillCDTime, c.rest ? r.skillCDTime : defaults.skillCDTime);
        EXPECT_EQ(p.record.noCDTimeLeft, c.rest ? r.noCDTimeLeft : 0.0f);
        EXPECT_EQ(p.record.loginDayCount, c.rest ? r.loginDayCount : 0u);
        EXPECT_EQ(p.hasMissions, c.rest);
        // Saves from before the achievements load with none reached.
        EXPECT_EQ(p.record.achievementReached, defaults.achievementReached);
        EXPECT_EQ(p.record.achievementCounters, defaults.achievementCounters);
        if (c.rest) expectSameMissions(p.missions, twoChains());
        EXPECT_EQ(p.record.battleReports.size(), c.version >= 6 ? r.battleReports.size() : 0u);
    }
}

TEST(PlayerDataFile, ScrambledVersion4IsReadWrong) {
    // Only bodies above version 4 are descrambled: a version-4 header on a scrambled body is garbage.
    std::vector<uint8_t> file = PlayerDataFile::build(distinctRecord(), DailyMissionMap(), kKey);
    file[11] = 4;
    const PlayerDataFile::Parsed p = PlayerDataFile::parse(file, kKey);
    // Either outcome is accepted: refusal, or a load with wrong numbers. Only getting the true
    // coins back would fail, since that would mean the body was descrambled despite its version.
    EXPECT_FALSE(p.ok && p.record.coins.getInt() == 123456);
}

// Legacy image helpers: HexData as 9 text bytes and a flag byte.
namespace {
// The text may have at most 8 characters if it is to keep its ending zero, as the flag byte takes
// the tenth place. The field is cleared first so that nothing of a longer earlier text is left.
void putHex(std::vector<uint8_t>& image, size_t offset, const char* text) {
    std::memset(image.data() + offset, 0, 10);
    std::memcpy(image.data() + offset, text, std::strlen(text));
    image[offset + 9] = 1;
}

// Four hex fields of 10 bytes come first, then the unlock code at 40 and three more hex fields
// from 44. Guide tags run from 74 to 124, four fill bytes put the time points at 128, weapon ids
// follow at 528, and the unlock flags from 728 end the image at 778.
std::vector<uint8_t> legacyImage() {
    std::vector<uint8_t> image(778, 0);
    putHex(image, 0, "1f4");  // coins 500
    putHex(image, 10, "64");  // exp 100
    putHex(image, 20, "3");   // level 3
    putHex(image, 30, "A");   // crystals 10
    image[40] = 4;            // unlock code 4
    putHex(image, 44, "5");   // unlocked multiplier 5
    putHex(image, 54, "10");
    putHex(image, 64, "20");
    image[74 + 13] = 1;         // guide step 13
    image[124] = 0xEE;          // fill bytes are ignored
    image[128 + 8 * 2] = 0x10;  // time point of scene index 2 = 16
    image[528 + 4 * 1] = 3;     // weapon of scene index 1
    image[728 + 5] = 1;         // scene index 5 unlocked once
    return image;
}
}  // namespace

TEST(PlayerDataFile, LegacyImage) {
    const PlayerDataFile::Parsed p = PlayerDataFile::parse(legacyImage(), kKey);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.kind, PlayerDataFile::Kind::Legacy);
    EXPECT_EQ(p.record.coins.getInt(), 500);
    EXPECT_EQ(p.record.exp.getInt(), 100);
    EXPECT_EQ(p.record.level.getInt(), 3);
    // The image has a capital "A" here and lower-case digits in the coins, so both cases of hex
    // letters must be read.
    EXPECT_EQ(p.record.crystals.getInt(), 10);
    EXPECT_EQ(p.record.sceneUnlockCode, 4u);
    EXPECT_EQ(p.record.sceneUnlockWeaponMani.getInt(), 5);
    // The texts "10" and "20" are hex, so the times are 16 and 32.
    EXPECT_EQ(p.record.offlineTime.getInt(), 16);
    EXPECT_EQ(p.record.loginTime.getInt(), 32);
    EXPECT_EQ(p.record.freshManGuideTag[13], 1);
    EXPECT_EQ(p.record.bufferSceneUnlockTimePoint[2], 16);
    EXPECT_EQ(p.record.curSceneWeaponID[1], 3);
    EXPECT_EQ(p.record.hadUnlockScene[5], 1);
    EXPECT_FALSE(p.hasMissions);
    EXPECT_TRUE(p.record.specialSkillInfos.empty());
}

TEST(PlayerDataFile, LegacyImageCases) {
    // Besides success, each case states three values: coins from the changed text, crystals from
    // another hex field, and the unlock code from a plain integer. Together they show how far a
    // short image was read before the defaults take over.
    struct Case {
        const char* name;
        size_t length;
        const char* coins;
        bool ok;
        int expectCoins, expectCrystals;
        uint32_t expectUnlockCode;
    } cases[] = {
        {"whole", 778, "1f4", true, 500, 10, 4},
        {"longer than the record", 800, "1f4", true, 500, 10, 4},
        {"ends after crystals", 40, "1f4", true, 500, 10, 1},
        {"ends inside coins text", 2, "1f4", true, 0x1f8, 50, 1},  // "1f" over the default "3e8"
        {"negative coins", 778, "ffffffff", true, 0, 10, 4},
        {"empty coins text", 778, "", true, 0, 10, 4},
        {"not hex", 778, "12zz", false, 1000, 50, 1},
        {"unterminated text", 778, "123456789", false, 1000, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> image = legacyImage();
        image.resize(c.length, 0);
        std::memset(image.data(), 0, 9);
        std::memcpy(image.data(), c.coins, std::strlen(c.coins));
        const PlayerDataFile::Parsed p = PlayerDataFile::parse(image, kKey);
        // A short image counts as a load, with defaults for what it lacks: cut at 40 bytes it
        // keeps crystals 10 but has unlock code 1. Text that is not hex, or fills all nine bytes
        // without an end, refuses the whole image, and even the good crystals field is dropped.
        EXPECT_EQ(p.ok, c.ok) << p.error;
        EXPECT_EQ(p.record.coins.getInt(), c.expectCoins);
        EXPECT_EQ(p.record.crystals.getInt(), c.expectCrystals);
        EXPECT_EQ(p.record.sceneUnlockCode, c.expectUnlockCode);
        if (!c.ok) {
            EXPECT_FALSE(p.error.empty());
        }
    }
}

TEST(PlayerDataFile, DamagedCurrentFilesDoNotLoad) {
    const std::vector<uint8_t> good = PlayerDataFile::build(distinctRecord(), twoChains(), kKey);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    for (size_t length :
         {size_t(10), size_t(14), kHeader, kHeader + 100, kHeader + 731, kHeader + 900, good.size() - 1}) {
        cases.emplace_back(
            "cut at " + std::to_string(length),
            std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    }
    std::vector<uint8_t> otherKey =
        PlayerDataFile::build(distinctRecord(), twoChains(), "another key of some length!");
    cases.emplace_back("wrong key", otherKey);
    std::mt19937 rng(7);
    std::vector<uint8_t> noise(1500);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(rng());
    std::memcpy(noise.data(), "newStorage\0\5\0\0\0", 15);
    cases.emplace_back("random body", noise);
    std::vector<uint8_t> hugeCards = PlayerDataFile::build(distinctRecord(), twoChains(), "");
    hugeCards[kHeader + 736 + 3] = 0x7f;  // card count near 2^31
    hugeCards[11] = 4;
    cases.emplace_back("card count beyond the file", hugeCards);
    // The report count, then the first report's id length, past what the file holds.
    const PlayerDataNode withReports = distinctRecord();
    std::vector<uint8_t> hugeReports = PlayerDataFile::build(withReports, twoChains(), "");
    hugeReports[kHeader + reportCountOffset(withReports) + 3] = 0x01;
    unEncrypt(hugeReports.data() + kHeader, hugeReports.size() - kHeader, kKey);
    cases.emplace_back("report count beyond the file", hugeReports);
    std::vector<uint8_t> longText = PlayerDataFile::build(withReports, twoChains(), "");
    longText[kHeader + reportCountOffset(withReports) + 4 + 2] = 0x10;
    unEncrypt(longText.data() + kHeader, longText.size() - kHeader, kKey);
    cases.emplace_back("report text beyond the file", longText);

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const PlayerDataFile::Parsed p = PlayerDataFile::parse(bytes, kKey);
        EXPECT_FALSE(p.ok);
        EXPECT_FALSE(p.error.empty());
        EXPECT_EQ(p.record.coins.getInt(), 1000);  // the defaults, nothing half-read
        EXPECT_TRUE(p.record.specialSkillInfos.empty());
        EXPECT_FALSE(p.hasMissions);
    }
}

TEST(PlayerDataFile, CurrentFileDetection) {
    // Ten matching letters decide it; neither the zero byte nor the version is needed. A current
    // file cut to between 10 and 14 bytes is thus reported as damaged and not read as a legacy
    // image.
    struct Case {
        std::vector<uint8_t> bytes;
        bool current;
    } cases[] = {
        {{}, false},
        {{'n', 'e', 'w'}, false},
        {{'n', 'e', 'w', 'S', 't', 'o', 'r', 'a', 'g', 'e'}, true},
        {{'n', 'e', 'w', 'S', 't', 'o', 'r', 'a', 'g', 'e', 0, 5, 0, 0, 0}, true},
        {{'n', 'e', 'w', 'S', 't', 'o', 'r', 'a', 'g', 'x', 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerDataFile::isCurrent(c.bytes), c.current);
}

TEST(DailyMissionBlock, ReadsWhatItWritesAndRefusesShortBlocks) {
    const DailyMissionMap missions = twoChains();
    ByteBuffer buffer;
    DailyMissionBlock::write(buffer, missions);
    EXPECT_EQ(buffer.size(), DailyMissionBlock::encodedSize(missions));
    // Reading is done on a copy, so the short blocks below are cut from a buffer whose state has
    // not been touched.
    ByteBuffer copy = buffer;
    expectSameMissions(DailyMissionBlock::read(copy), missions);

    // The cuts leave out the scene count, end one byte short of it, end one byte short of the
    // first scene's 8-byte head, and lose the last byte of the last slot. Each must throw rather
    // than return a partial map.
    for (size_t cut : {size_t(0), size_t(3), size_t(4 + 7), buffer.size() - 1}) {
        ByteBuffer shortBlock;
        shortBlock.append(buffer.contents(), cut);
        EXPECT_THROW(DailyMissionBlock::read(shortBlock), ByteBufferException) << "cut at " << cut;
    }
}

TEST(PlayerDataFile, MutatedFilesEitherLoadOrSayWhy) {
    // Thousands of damaged variants of a real file, read under the sanitizers in CI: no read may
    // go past the buffer, and a refusal always comes with a reason and the defaults.
    const std::vector<uint8_t> good = PlayerDataFile::build(distinctRecord(), twoChains(), kKey);
    // The fixed seed makes all 3000 variants repeatable, so a failing round number identifies the
    // same bytes in the next run.
    std::mt19937 rng(20261222);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = good;
        switch (rng() % 4) {
            case 0:  // flip a few bytes anywhere
                // Adding 1 keeps the XOR value between 1 and 255, so no single flip leaves its
                // byte as it was.
                for (int i = 0; i < 4; ++i)
                    bytes[rng() % bytes.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
                break;
            case 1:  // cut anywhere
                // The remainder is always below the full size, so this really shortens the file,
                // possibly to nothing.
                bytes.resize(rng() % bytes.size());
                break;
            case 2:  // overwrite a count with a large value
                // Body offsets 736 to 935 cover the card count, the two cards, the closing fields
                // and the start of the mission block, so other fields are hit as well. The body is
                // scrambled, so the parser sees 0xFF combined with the key byte.
                bytes[kHeader + 736 + rng() % 200] = 0xFF;
                break;
            default:  // a legacy image of random bytes
                // Lengths from 0 to 899 lie on both sides of the 778 bytes of a full legacy image.
                bytes.assign(rng() % 900, 0);
                for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
                break;
        }
        const PlayerDataFile::Parsed p = PlayerDataFile::parse(bytes, kKey);
        // Variants that load are not compared with the original, because a changed coin byte still
        // makes a well-formed file.
        if (!p.ok) {
            ++refused;
            ASSERT_FALSE(p.error.empty()) << "round " << round;
            ASSERT_EQ(p.record.coins.getInt(), 1000) << "round " << round;
        }
    }
    // Cuts and random images make up about half of the rounds, some 1500, and are mostly refused.
    // The floor of 1000 catches a parser that accepts nearly everything, which the checks in the
    // loop would let through.
    EXPECT_GT(refused, 1000);
}
