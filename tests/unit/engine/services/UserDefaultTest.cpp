#include "engine/services/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

// Burns a little CPU time without touching a clock (the kill below only needs to land somewhere
// different each time, not at any particular moment).
void busyWait(long steps) {
    volatile long sink = 0;
    for (long i = 0; i < steps; ++i) sink = sink + i;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::makeTempFolder("userdefault-test").string();
        path_ = folder_ + "/UserDefault.xml";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string folder_;
    std::string path_;
};

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveAFlushAndReload) {
    {
        UserDefault store(path_);
        store.setBoolForKey("NewUser", true);
        store.setIntegerForKey("MaxCoin", 2147483647);
        store.setIntegerForKey("negative", INT_MIN);
        store.setFloatForKey("ratio", 0.1f);
        store.setDoubleForKey("precise", 1.0 / 3.0);
        store.setStringForKey("text", "a <tag> & \"quotes\" 'and' unicode \xE5\x92\x8C");
        store.setStringForKey("empty", "");
        ASSERT_TRUE(store.flush());
    }
    UserDefault reread(path_);
    EXPECT_TRUE(reread.getBoolForKey("NewUser"));
    EXPECT_EQ(reread.getIntegerForKey("MaxCoin"), 2147483647);
    EXPECT_EQ(reread.getIntegerForKey("negative"), INT_MIN);
    EXPECT_EQ(reread.getFloatForKey("ratio"), 0.1f);
    EXPECT_EQ(reread.getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_EQ(reread.getStringForKey("text"), "a <tag> & \"quotes\" 'and' unicode \xE5\x92\x8C");
    EXPECT_TRUE(reread.hasKey("empty"));
    EXPECT_EQ(reread.getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, MissingOrUnconvertibleValuesGiveTheDefault) {
    UserDefault store(path_);
    store.setStringForKey("word", "abc");
    store.setStringForKey("twelve", "12");
    store.setFloatForKey("real", 7.75f);
    store.setStringForKey("tail", "12abc");
    struct Case {
        const char* key;
        int expectedInt;
        bool expectedBool;
    } cases[] = {{"absent", -5, true},
                 {"word", -5, true},
                 {"twelve", 12, true},
                 {"real", 7, true},
                 {"tail", -5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getIntegerForKey(c.key, -5), c.expectedInt);
        EXPECT_EQ(store.getBoolForKey(c.key, true), c.expectedBool);
    }
    EXPECT_EQ(store.getDoubleForKey("word", 2.5), 2.5);
    store.deleteValueForKey("twelve");
    EXPECT_FALSE(store.hasKey("twelve"));
}

TEST_F(UserDefaultTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    { std::ofstream(path_) << "<userDefaultRoot><entry key=\"x\">1</ent"; }
    std::vector<engine::LogRecord> lines;
    auto previous = engine::setLogSink([&](const engine::LogRecord& r) { lines.push_back(r); });
    UserDefault store(path_);
    EXPECT_EQ(store.getIntegerForKey("x", 42), 42);
    engine::setLogSink(previous);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].module, "UserDefault");
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        if (entry.path().filename().string().rfind("UserDefault.xml.bad-", 0) == 0)
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0]);
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_NE(content.find("</ent"), std::string::npos);  // the broken file is kept as it was

    store.setIntegerForKey("x", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(UserDefault(path_).getIntegerForKey("x"), 3);
}

// A child process sets every key to its round number and flushes, as fast as it can; it is
// killed without warning in the middle. Whatever moment the kill hit, the file on disk must parse
// and hold one complete round. The child reports each round just before flushing it, and each
// kill comes a different number of busy-loop steps after a report, so the kills spread over the
// phases of a flush; each run goes on from the last one's file.
TEST_F(UserDefaultTest, StoreSurvivesAKillInTheMiddleOfAFlushStorm) {
    constexpr int kKeys = 200;
    for (int killAfter = 2; killAfter < 40; killAfter += 3) {
        SCOPED_TRACE(killAfter);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            UserDefault store(path_);
            for (int round = 1;; ++round) {
                for (int k = 0; k < kKeys; ++k) {
                    store.setIntegerForKey("key" + std::to_string(k), round);
                    store.setStringForKey("text" + std::to_string(k),
                                          std::string(static_cast<std::size_t>(1000 + round % 97), 'z'));
                }
                char tick = 1;
                if (write(pipeFds[1], &tick, 1) != 1) _exit(1);
                store.flush();
            }
        }
        close(pipeFds[1]);
        int rounds = 0;
        char tick;
        while (rounds < killAfter && read(pipeFds[0], &tick, 1) == 1) ++rounds;
        busyWait(killAfter * 40000L);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_EQ(rounds, killAfter);

        UserDefault store(path_);
        const int round = store.getIntegerForKey("key0", -1);
        EXPECT_GE(round, killAfter - 1);  // the round being flushed at the kill may be lost
        for (int k = 0; k < kKeys; ++k) {
            EXPECT_EQ(store.getIntegerForKey("key" + std::to_string(k), -1), round) << "key" << k;
            EXPECT_EQ(store.getStringForKey("text" + std::to_string(k)),
                      std::string(static_cast<std::size_t>(1000 + round % 97), 'z'));
        }
        for (const auto& entry : fs::directory_iterator(folder_)) {
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
