// scripts/screen-tour's short version on the programs of this build: a few screens at one size,
// each a screenshot and a dump with no layout fault, and the contact sheet of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameProcess.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

TEST(ScreenTour, TheShortTourReadsWellAndMakesItsContactSheet) {
    GameProcess home("screen-tour");
    const fs::path out = home.path("tour");
    const GameResult run = runProgram({"/usr/bin/env", "python3", ZOMBIES_SOURCE_DIR "/scripts/screen-tour",
                                       "--short", "--build", ZOMBIES_BINARY_DIR, "--out", out.string()},
                                      240);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("0 stops failed, 0 layout faults"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(out / "contact-1024x768-1.png")) << run.output;

    int dumps = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (entry.path().extension() != ".json") continue;
        const auto dump = nlohmann::json::parse(readText(entry.path()), nullptr, false);
        ASSERT_TRUE(dump.is_object()) << entry.path();
        EXPECT_EQ(dump["layout"], nlohmann::json::array()) << entry.path();
        EXPECT_TRUE(fs::exists(fs::path(entry.path()).replace_extension(".png"))) << entry.path();
        ++dumps;
    }
    EXPECT_GE(dumps, 2) << "the short tour stops at the news and the main menu";
}

}  // namespace
}  // namespace gametest
