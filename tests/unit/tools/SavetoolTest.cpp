// savetool: show and write round-trip a file byte for byte; check tells loading files from others.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ZombiesConfig.h"
#include "progress/PlayerDataFile.h"
#include "savetool/SaveTool.h"
#include "support/TempFolder.h"

namespace {

// The stream buffer iterators copy raw bytes without skipping white space. A file that cannot be
// opened gives an empty vector, which then fails the comparison with a filled one.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An existing file is replaced as a whole, and an empty vector leaves a file of zero bytes. The
// stream closes on return, so the tool can read the file straight after.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SavetoolTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::makeTempFolder("zombies-savetool").string() + "/"; }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int run(std::vector<std::string> args, const std::string& input = {}) {
        // The program name takes the first place, as on a real command line. It has to go in
        // before the pointers are collected, because argv points into the strings of args and a
        // later insert would move them.
        args.insert(args.begin(), "savetool");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::istringstream in(input);
        // Each run starts with empty output, so a test that needs the text of one run must copy it
        // before the next.
        out.str({});
        err.str({});
        return SaveTool::run(static_cast<int>(argv.size()), argv.data(), in, out, err);
    }

    static std::vector<uint8_t> sampleFile() {
        PlayerDataNode r;
        r.coins = 98765u;
        r.level = 33u;
        r.sceneUnlockCode = 7;
        r.bufferSceneUnlockTimePoint[4] = 1766000000;
        r.curSceneWeaponID[2] = -3;
        r.hadUnlockScene[6] = 1;
        r.freshManGuideTag[13] = 1;
        r.specialSkillInfos = {SpecialSkillInfo(2, 1, 20, 1), SpecialSkillInfo(1, 0, 1, 0)};
        r.airPlaneAttackSkill = 2u;
        r.skillCDTime[9] = 12;
        r.noCDTimeLeft = 0.1f;
        r.specialWaveTimer = 17.75f;
        r.reservedWordC = 0xFFFFFFFF;
        r.loginDayCount = 6;
        BattleSummary report;
        report.id = std::string(32, 'e');
        report.scene = 2;
        report.spent = 1ULL << 33;
        report.version = "0.1.0";
        report.record = "taps \"quoted\" and \xe2\x9c\x93";
        r.battleReports = {report};
        DailyMissionMap missions;
        missions[2] = std::vector<MissionState>(15);
        missions[2][3].isDone = true;
        missions[2][3].missionId = 402;
        missions[2][4].killCount[1] = 9;
        missions[11] = std::vector<MissionState>(15);
        return PlayerDataFile::build(r, missions, zombies::config::kResourceKey);
    }

    std::string dir;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace

TEST_F(SavetoolTest, ShowThenWriteGivesTheSameBytes) {
    const std::vector<uint8_t> original = sampleFile();
    writeBytes(dir + "a.flist", original);
    ASSERT_EQ(run({"show", dir + "a.flist"}), 0) << err.str();
    const std::string json = out.str();
    EXPECT_NE(json.find("\"coins\": 98765"), std::string::npos);
    EXPECT_NE(json.find("\"missionId\": 402"), std::string::npos);
    EXPECT_NE(json.find("\"version\": " + std::to_string(PlayerDataFile::kCurrentVersion)),
              std::string::npos);
    EXPECT_NE(json.find("\"spent\": 8589934592"), std::string::npos);

    std::ofstream(dir + "a.json") << json;
    ASSERT_EQ(run({"write", dir + "a.json", dir + "b.flist"}), 0) << err.str();
    EXPECT_EQ(readBytes(dir + "b.flist"), original);
    ASSERT_EQ(run({"write", "-", dir + "c.flist"}, json), 0) << err.str();
    EXPECT_EQ(readBytes(dir + "c.flist"), original);
}

TEST_F(SavetoolTest, ShowOfAnOldFileHasNoMissionBlock) {
    std::vector<uint8_t> v1 = PlayerDataFile::build(PlayerDataNode(), {}, "");
    // Keeps the first 747 bytes and drops the rest, which takes the mission block away. The byte
    // at offset 11 carries the version that show prints, so it is set to match the shorter file.
    v1.resize(15 + 732);
    v1[11] = 1;
    writeBytes(dir + "old.flist", v1);
    ASSERT_EQ(run({"show", dir + "old.flist"}), 0);
    // A file without the block shows null, which keeps it distinct from a block that is present
    // but empty.
    EXPECT_NE(out.str().find("\"dailyMissions\": null"), std::string::npos);
    EXPECT_NE(out.str().find("\"version\": 1"), std::string::npos);
}

TEST_F(SavetoolTest, CheckSaysWhetherTheWholeRecordLoads) {
    const std::vector<uint8_t> good = sampleFile();
    writeBytes(dir + "good.flist", good);
    writeBytes(dir + "cut.flist", std::vector<uint8_t>(good.begin(), good.end() - 5));
    writeBytes(dir + "empty.flist", {});
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"check", dir + "good.flist"},
         0,
         "loads: version 7, 98765 coins, level 33, 2 cards, 2 mission chains; no digest list beside it"},
        {{"check", dir + "cut.flist"}, 1, "does not load: version 7 file ends early in its daily missions"},
        {{"check", dir + "missing.flist"}, 1, "does not load: no such file"},
        {{"--key", "some other key", "check", dir + "good.flist"}, 1, "does not load"},
        {{"check", dir + "empty.flist"}, 0, "loads: old-format record image"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args.back();
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
    }
}

TEST_F(SavetoolTest, WriteKeepsTheDigestsAndCheckReportsThem) {
    writeBytes(dir + "a.flist", sampleFile());
    ASSERT_EQ(run({"show", dir + "a.flist"}), 0) << err.str();
    const std::string json = out.str();
    ASSERT_EQ(run({"write", "-", dir + "a.flist"}, json), 0) << err.str();
    EXPECT_EQ(readBytes(dir + "a.flist.bak"), sampleFile());  // the copy it replaced
    ASSERT_EQ(run({"check", dir + "a.flist"}), 0);
    EXPECT_NE(out.str().find("; its digest agrees"), std::string::npos) << out.str();

    std::vector<uint8_t> flipped = readBytes(dir + "a.flist");
    flipped[15] ^= 1;  // the coins: still a whole record, with other numbers
    writeBytes(dir + "a.flist", flipped);
    EXPECT_EQ(run({"check", dir + "a.flist"}), 1);
    EXPECT_NE(out.str().find("damaged: its digest is not in " + dir + "a.flist.sha256"), std::string::npos)
        << out.str();
}

TEST_F(SavetoolTest, WriteRefusesBadJsonAndLeavesTheFileAlone) {
    writeBytes(dir + "keep.flist", sampleFile());
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {"{", "does not parse"},
        {"[]", "must be an object"},
        {R"({"coinz": 5})", "unknown field the save record.coinz"},
        {R"({"coins": -1})", "coins is out of range"},
        {R"({"coins": 4294967296})", "coins is too large"},
        {R"({"coins": "many"})", "coins must be a whole number"},
        {R"({"hadUnlockScene": [1, 0]})", "hadUnlockScene must be an array of 50 numbers"},
        {R"({"specialSkillInfos": [{"kind": 1}]})", "unknown field specialSkillInfos[0].kind"},
        {R"({"dailyMissions": [{"sceneId": 1}, {"sceneId": 1}]})", "listed twice"},
        {R"({"dailyMissions": [{"sceneId": 1, "missions": [{"kills": [1, 2]}]}]})",
         "kills must be an array of 3"},
        {R"({"noCDTimeLeft": 1e300})", "noCDTimeLeft is out of range"},
        {R"({"battleReports": [{"scene": 1, "wins": 2}]})", "unknown field battleReports[0].wins"},
        {R"({"battleReports": [{"id": 7}]})", "battleReports[0].id must be text"},
        {R"({"battleReports": [{"spent": -1}]})", "battleReports[0].spent is out of range"},
    };
    const std::vector<uint8_t> before = readBytes(dir + "keep.flist");
    for (const Case& c : cases) {
        EXPECT_EQ(run({"write", "-", dir + "keep.flist"}, c.json), 1) << c.json;
        EXPECT_NE(err.str().find(c.error), std::string::npos) << c.json << " -> " << err.str();
    }
    EXPECT_EQ(readBytes(dir + "keep.flist"), before);
}

// Fields left out of the JSON take the values of a new record, not zero: 50 crystals and level 1.
// The same goes inside a list, where a card given only its type gets a skillMani of 1.
TEST_F(SavetoolTest, PartialJsonKeepsANewPlayersDefaults) {
    ASSERT_EQ(run({"write", "-", dir + "p.flist"}, R"({"coins": 5000, "specialSkillInfos": [{"type": 3}]})"),
              0);
    const PlayerDataFile::Parsed p =
        PlayerDataFile::parse(readBytes(dir + "p.flist"), zombies::config::kResourceKey);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.record.coins.getInt(), 5000);
    EXPECT_EQ(p.record.crystals.getInt(), 50);
    EXPECT_EQ(p.record.level.getInt(), 1);
    ASSERT_EQ(p.record.specialSkillInfos.size(), 1u);
    EXPECT_EQ(p.record.specialSkillInfos[0].skillType.getInt(), 3);
    EXPECT_EQ(p.record.specialSkillInfos[0].skillMani.getInt(), 1);
    EXPECT_EQ(p.record.airPlaneAttackSkill.getInt(), 1);
    EXPECT_TRUE(p.missions.empty());
}

TEST_F(SavetoolTest, UsageErrors) {
    // Status 2 means the command line itself is wrong, as opposed to 1 for a file or JSON that
    // fails. Asking for help is no error and gives 0.
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"show"}), 2);
    EXPECT_EQ(run({"frobnicate", "x"}), 2);
    EXPECT_EQ(run({"--key", "", "check", "x"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
}
