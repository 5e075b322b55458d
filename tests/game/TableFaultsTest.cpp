// A damaged table in the writable folder (where the resource updater puts new tables) is reported
// by file, row and column when the game loads, named to the player, and the game still reaches its
// main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameProcess.h"

namespace gametest {
namespace {

TEST(TableFaults, ACutTableWithABadCellIsReportedAndTheGameGoesOn) {
    GameProcess game("table-faults");
    std::filesystem::create_directories(game.dataDir() / "config");
    // The zombie table cut after its header and 14 rows, with a word where row 7 has its speed.
    std::ifstream shipped(std::string(ZOMBIES_SOURCE_DIR) + "/assets/config/zombieconfig.csv");
    ASSERT_TRUE(shipped);
    std::ofstream cut(game.dataDir() / "config" / "zombieconfig.csv");
    std::string line;
    for (int row = 0; row <= 14 && std::getline(shipped, line); ++row) {
        if (row == 7) {
            std::vector<std::string> cells;
            std::stringstream split(line);
            for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
            cells[2] = "fast";
            line.clear();
            for (size_t c = 0; c < cells.size(); ++c) line += (c ? "," : "") + cells[c];
        }
        cut << line << "\n";
    }
    cut.close();
    std::ofstream(game.dataDir() / "config" / "GameSetting.csv") << "setting,value\n";

    // The loading names the faulty tables to the player and waits for the OK before the menu.
    const auto atBox = game.path("box.json");
    const auto atMain = game.path("main.json");
    const GameResult result = game.run(
        "{\"until\": \"buttons[box.ok].enabled\", \"is\": true, \"timeout\": 10}\n"
        "{\"dump\": \"" +
            atBox.string() +
            "\"}\n"
            "{\"tap\": \"box.ok\"}\n"
            "{\"until\": \"scene\", \"is\": \"main\", \"timeout\": 10}\n"
            "{\"dump\": \"" +
            atMain.string() + "\"}\n",
        {"--offline"});
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json box = nlohmann::json::parse(readText(atBox));
    EXPECT_EQ(box["scene"], "loading");
    bool told = false;
    for (const auto& w : box["windows"])
        for (const auto& text : w["texts"])
            if (text.get<std::string>().find("A game file is damaged: config/GameSetting.csv and 1 more") ==
                0)
                told = true;
    EXPECT_TRUE(told) << box["windows"].dump();
    const nlohmann::json dump = nlohmann::json::parse(readText(atMain));
    EXPECT_EQ(dump["scene"], "main");
    EXPECT_EQ(dump["tableFaults"],
              nlohmann::json::array({
                  "config/GameSetting.csv: 0 settings, expected 46",
                  "config/zombieconfig.csv: 14 data rows, expected 29",
                  "config/zombieconfig.csv row 7, column 2 (speed): \"fast\" is not a number",
              }));
    EXPECT_NE(result.output.find("[GameConfigLoad] config/zombieconfig.csv: 14 data rows, expected 29"),
              std::string::npos)
        << result.output;
}

}  // namespace
}  // namespace gametest
