#pragma once

#include <string>

#include "data/TableColumns.h"
#include "data/TableRegistry.h"

// The rows of "config/GameSetting.csv", named as the file labels them. The reserved rows are read
// and used by nothing; they are named in the column description only.
enum class GameSetting : int {
    Reserved1 = 1,
    Reserved2 = 2,
    Bird2MinInterval = 3,  // seconds between two-zombie bird formations: lowest, highest
    Bird2MaxInterval = 4,
    Bird3MinInterval = 5,  // the same for the three-zombie formation
    Bird3MaxInterval = 6,
    Bird4MinInterval = 7,  // the same for the four-zombie formation
    Bird4MaxInterval = 8,
    // Rows 9 to 28 are reserved.
    MaxZombies = 29,             // most zombies on screen in the ordinary flow
    NormalZombieInterval = 30,   // seconds between two ordinary zombies
    AppleBombRange = 31,         // the apple bomb's blast range
    CountDownSeconds = 32,       // length of the low-balance count-down
    CountDownGainedGold = 33,    // added to the statistics' gained gold when it ends
    CountDownCounter = 34,       // counted down each time a count-down starts
    RandomBossMinInterval = 35,  // seconds between random special bosses: lowest, highest
    RandomBossMaxInterval = 36,
    QueueWavePeriod = 37,  // seconds between queue waves
    FleeSpeedFactor = 38,  // speed and animation-speed factors of fleeing zombies
    FleeAnimFactor = 39,
    AirStrikeBlastWidth = 40,  // the air strike's blast rectangle
    AirStrikeBlastHeight = 41,
    // Rows 42 to 44 are reserved.
    NoCoolDownSeconds = 45,   // length of the no-cool-down period
    MaxZombiesWithBoss = 46,  // most zombies on screen while a boss is present
};

// The 46 global settings of "config/GameSetting.csv": setting n is column 1 of row n (column 0 is a
// label). Which rows hold floats and what each accepts is the column description (`kColumns`).
// Filled by the statistics manager's init(); a missing file or row reads as 0.
class GameSettingInfo {
public:
    static constexpr int kCount = 46;
    static constexpr const char* kFile = tables::kGameSettings.file;

    // Both views of every setting: the whole number and the float.
    struct Values {
        int ints[kCount + 1] = {};
        float floats[kCount + 1] = {};
    };
    // The settings as a table of settings: each row's name, kind and accepted values.
    static const TableColumns<Values> kColumns;

    static GameSettingInfo& getInstance();

    // (Re)reads every setting from the table file.
    void load(const std::string& file = kFile);

    int getInt(GameSetting setting) const { return getInt(static_cast<int>(setting)); }
    float getFloat(GameSetting setting) const { return getFloat(static_cast<int>(setting)); }
    void setInt(GameSetting setting, int value) { setInt(static_cast<int>(setting), value); }

    // The setting of row `row` (1 to 46); 0 outside that range.
    int getInt(int row) const;
    float getFloat(int row) const;
    static bool isFloatRow(int row);

    // For tests and tools that set values without a file.
    void setInt(int row, int value);
    void setFloat(int row, float value);

private:
    Values values_;
};
