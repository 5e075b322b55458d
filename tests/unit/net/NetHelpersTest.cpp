/*
 * Checks the small helpers around the network code: path names, the server address, text
 * templates, the share link and the choice of in-house ads. Most cases feed a table of inputs to a
 * static function and compare the result. Two of them work on state that outlives the test: the
 * address lookup depends on the writable folder and an environment variable, and the ad rotation
 * on a singleton that is cleared before and after use.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"
#include "net/InnerAdManager.h"
#include "net/NetSettings.h"
#include "net/SafeRelativePath.h"
#include "net/ServerText.h"
#include "net/ShareToThirdManager.h"

namespace {

// Two dots are refused anywhere, even inside a name such as a..b, and so are empty parts, as in
// a//b or a/. A leading ./ is accepted, but a lone dot names no file.
TEST(SafeRelativePath, RefusesNamesThatCouldLeaveTheirFolder) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.txt", true},
        {"UIElement/x.png", true},
        {"deep/er/file.csv", true},
        {"./a.txt", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\share\\x", false},
        {"C:x.png", false},
        {"..", false},
        {"../a", false},
        {"a/../../b", false},
        {"a/..", false},
        {"a..b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\\\b", false},
        {"a\\..\\b", false},
        {"line\nbreak", false},
        {".", false},
    };
    // The quotes make the empty name and the line break visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(SafeRelativePath::isSafe(c.name), c.safe) << '"' << c.name << '"';
}

// Each source is added while the weaker ones are still in place, so every step proves precedence
// and not just that the source is read.
TEST(NetSettings, LooksUpCommandLineThenEnvironmentThenFileThenDefault) {
    auto* files = engine::FileUtils::getInstance();
    const auto folder = std::filesystem::temp_directory_path() / "net-settings";
    std::filesystem::create_directories(folder);
    files->setWritablePath(folder.string());
    // A value inherited from the shell would win over the file and the default.
    unsetenv(NetSettings::kEnvironmentVariable);
    EXPECT_EQ(NetSettings::resolve(), "http://127.0.0.1:8460/");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before resolve reads it. The comment after the address is cut off and a closing slash is
    // added.
    std::ofstream(folder / NetSettings::kSettingsFile)
        << "# game server\nserver = http://files.example:81 # local\n";
    EXPECT_EQ(NetSettings::resolve(), "http://files.example:81/");
    setenv(NetSettings::kEnvironmentVariable, "http://env.example/", 1);
    EXPECT_EQ(NetSettings::resolve(), "http://env.example/");
    EXPECT_EQ(NetSettings::resolve("  http://cli.example:9 "), "http://cli.example:9/");
    // Gives the address found by the latest resolve, without a new lookup.
    EXPECT_EQ(NetSettings::getServerAddress(), "http://cli.example:9/");
    unsetenv(NetSettings::kEnvironmentVariable);
    EXPECT_EQ(NetSettings::parseSettingsText("other = x\nserver=\n"), "");
}

// Each %d or %s takes the next value as plain text, and %% becomes one percent sign. Other
// sequences are copied unchanged, as is a placeholder with no value left.
TEST(ServerText, FillsPlaceholdersInOrderWithoutPrintf) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* out;
    } cases[] = {
        {"You got %d coins and %d crystals.", {"10", "2"}, "You got 10 coins and 2 crystals."},
        {"code %s", {"abc"}, "code abc"},
        {"100%% sure %s", {"x"}, "100% sure x"},
        {"%s and %s", {"one"}, "one and %s"},
        {"%n%x", {"a"}, "%n%x"},
        {"trailing %", {}, "trailing %"},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerText::format(c.pattern, c.values), c.out) << c.pattern;
}

// The keys are woven one character at a time: a, 1, 2, x, 1, 2 and so on. The signature is the
// upper-case MD5 of the four picked characters, abcd.
TEST(ShareToThirdManager, LinkInterleavesThreeKeysAndSignsFourOfTheirCharacters) {
    const std::vector<std::string> keys = {"axxbxxcxxdxx", "111111111111", "222222222222"};
    const std::string link = ShareToThirdManager::CalcularLink("http://h/share", keys);
    // Positions 0, 9, 18 and 27 of the interleaved text are characters 0, 3, 6 and 9 of the first key.
    EXPECT_EQ(
        link,
        "http://h/share?udid=a12x12x12b12x12x12c12x12x12d12x12x12&key=E2FC714C4727EE9395F324CD2E7F331F");
    EXPECT_EQ(ShareToThirdManager::md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // With fewer than three keys, or with one that is too short, the address comes back without
    // any parameters.
    EXPECT_EQ(ShareToThirdManager::CalcularLink("http://h/share", {"axxbxxcxxdxx", "1111"}),
              "http://h/share");
    EXPECT_EQ(ShareToThirdManager::CalcularLink("http://h/share", {"short", "111111111111", "222222222222"}),
              "http://h/share");
}

TEST(InnerAdManager, CyclesThroughTheAppsNotActivatedYet) {
    auto* ads = InnerAdManager::getInstance();
    // The manager is shared by the whole process, so the test starts and ends with an empty list.
    ads->clear();
    const int seconds[] = {20, 15, 10};
    for (int i = 0; i < 3; ++i) {
        engine::RefPtr<InnerAdInfo> info(InnerAdInfo::create());
        info->entry = 7 + i;
        info->play_second = seconds[i];
        ads->add(info.get());
    }
    EXPECT_EQ(ads->cycleSeconds(), 45);
    struct Case {
        float at;
        int entry;
    } cases[] = {{0, 7}, {19.9f, 7}, {20, 8}, {34.9f, 8}, {35, 9}, {45, 7}, {100, 7}};
    // The apps hold 0..20, 20..35 and 35..45 seconds, each without its upper end. Later times wrap
    // round: 100 is 10 seconds into the third cycle, so entry 7 shows.
    for (const auto& c : cases) EXPECT_EQ(ads->appAt(c.at)->entry, c.entry) << c.at;
    ads->findByEntry(8)->activated = 1;
    EXPECT_EQ(ads->cycleSeconds(), 30);
    // Without entry 8 the cycle is 20 + 10 seconds, and 25 falls into the slot of entry 9.
    EXPECT_EQ(ads->appAt(25)->entry, 9);
    ads->findByEntry(7)->activated = 1;
    ads->findByEntry(9)->activated = 1;
    EXPECT_EQ(ads->cycleSeconds(), 0) << "every app activated: the panel hides";
    EXPECT_EQ(ads->appAt(5), nullptr);
    ads->clear();
}

}  // namespace
