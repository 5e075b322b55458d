#include "data/GameSettingInfo.h"

#include <climits>
#include <cmath>

#include "data/CsvUtil.h"

namespace {
// The whole-number view of a float setting: truncated, held inside the int range (0 for NaN), so that
// a huge or infinite cell cannot make an undefined conversion.
int wholePart(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

GameSettingInfo& GameSettingInfo::getInstance() {
    static GameSettingInfo instance;
    return instance;
}

void GameSettingInfo::load(const std::string& file) {
    CsvUtil* csv = CsvUtil::sharedCsvUtil();
    for (int row = 1; row <= kCount; ++row) {
        if (isFloatRow(row)) {
            floats_[row] = csv->getFloat(row, 1, file);
            ints_[row] = wholePart(floats_[row]);
        } else {
            ints_[row] = csv->getInt(row, 1, file);
            floats_[row] = static_cast<float>(ints_[row]);
        }
    }
}

int GameSettingInfo::getInt(int row) const {
    return (row < 1 || row > kCount) ? 0 : ints_[row];
}

float GameSettingInfo::getFloat(int row) const {
    return (row < 1 || row > kCount) ? 0.0f : floats_[row];
}

void GameSettingInfo::setInt(int row, int value) {
    if (row < 1 || row > kCount) return;
    ints_[row] = value;
    floats_[row] = static_cast<float>(value);
}

void GameSettingInfo::setFloat(int row, float value) {
    if (row < 1 || row > kCount) return;
    floats_[row] = value;
    ints_[row] = wholePart(value);
}
