#pragma once

#include <string>

#include "data/TableRegistry.h"

// The 46 global settings of "config/GameSetting.csv": setting n is column 1 of row n (column 0 is a
// label). Rows 30-31 and 38-41 hold floats, the others whole numbers. Filled by the statistics
// manager's init(); a missing file or row reads as 0.
class GameSettingInfo {
public:
    static constexpr int kCount = 46;
    static constexpr const char* kFile = tables::kGameSettings.file;

    static GameSettingInfo& getInstance();

    // (Re)reads every setting from the table file.
    void load(const std::string& file = kFile);

    // The setting of row `row` (1 to 46); 0 outside that range.
    int getInt(int row) const;
    float getFloat(int row) const;
    static bool isFloatRow(int row) { return (row >= 30 && row <= 31) || (row >= 38 && row <= 41); }

    // For tests and tools that set values without a file.
    void setInt(int row, int value);
    void setFloat(int row, float value);

private:
    int ints_[kCount + 1] = {};
    float floats_[kCount + 1] = {};
};
