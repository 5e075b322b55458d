#include "data/GameSettingInfo.h"

#include <memory>
#include "data/CsvRows.h"
#include "data/CsvUtil.h"
#include "engine/core/SingletonScope.h"

namespace {
struct SettingRow {
    int row;
    const char* name;  // the file's label
    CellKind kind;
    CellRange range;
};

constexpr int row(GameSetting setting) {
    return static_cast<int>(setting);
}

constexpr CellRange kReserved{-kAnyWhole, kAnyWhole};
constexpr CellRange kInterval{1, 3600};  // seconds
constexpr CellRange kBlast{1, 4096};     // points

constexpr SettingRow kSettingRows[GameSettingInfo::kCount] = {
    {1, "reserved1", CellKind::Int, kReserved},
    {2, "reserved2", CellKind::Int, kReserved},
    {row(GameSetting::Bird2MinInterval), "bird2MinInterval", CellKind::Int, kInterval},
    {row(GameSetting::Bird2MaxInterval), "bird2MaxInterval", CellKind::Int, kInterval},
    {row(GameSetting::Bird3MinInterval), "bird3MinInterval", CellKind::Int, kInterval},
    {row(GameSetting::Bird3MaxInterval), "bird3MaxInterval", CellKind::Int, kInterval},
    {row(GameSetting::Bird4MinInterval), "bird4MinInterval", CellKind::Int, kInterval},
    {row(GameSetting::Bird4MaxInterval), "bird4MaxInterval", CellKind::Int, kInterval},
    {9, "reserved9", CellKind::Int, kReserved},
    {10, "reserved10", CellKind::Int, kReserved},
    {11, "reserved11", CellKind::Int, kReserved},
    {12, "reserved12", CellKind::Int, kReserved},
    {13, "reserved13", CellKind::Int, kReserved},
    {14, "reserved14", CellKind::Int, kReserved},
    {15, "reserved15", CellKind::Int, kReserved},
    {16, "reserved16", CellKind::Int, kReserved},
    {17, "reserved17", CellKind::Int, kReserved},
    {18, "reserved18", CellKind::Int, kReserved},
    {19, "reserved19", CellKind::Int, kReserved},
    {20, "reserved20", CellKind::Int, kReserved},
    {21, "reserved21", CellKind::Int, kReserved},
    {22, "reserved22", CellKind::Int, kReserved},
    {23, "reserved23", CellKind::Int, kReserved},
    {24, "reserved24", CellKind::Int, kReserved},
    {25, "reserved25", CellKind::Int, kReserved},
    {26, "reserved26", CellKind::Int, kReserved},
    {27, "reserved27", CellKind::Int, kReserved},
    {28, "reserved28", CellKind::Int, kReserved},
    {row(GameSetting::MaxZombies), "maxZombies", CellKind::Int, {1, 200}},
    {row(GameSetting::NormalZombieInterval), "normalZombieInterval", CellKind::Float, {0.05, 60}},
    {row(GameSetting::AppleBombRange), "appleBombRange", CellKind::Float, kBlast},
    {row(GameSetting::CountDownSeconds), "countDownSeconds", CellKind::Int, kInterval},
    {row(GameSetting::CountDownGainedGold), "countDownGainedGold", CellKind::Int, {0, kAnyWhole}},
    {row(GameSetting::CountDownCounter), "countDownCounter", CellKind::Int, {0, kAnyWhole}},
    {row(GameSetting::RandomBossMinInterval), "randomBossMinInterval", CellKind::Int, kInterval},
    {row(GameSetting::RandomBossMaxInterval), "randomBossMaxInterval", CellKind::Int, kInterval},
    {row(GameSetting::QueueWavePeriod), "queueWavePeriod", CellKind::Int, kInterval},
    {row(GameSetting::FleeSpeedFactor), "fleeSpeedFactor", CellKind::Float, {0.01, 100}},
    {row(GameSetting::FleeAnimFactor), "fleeAnimFactor", CellKind::Float, {0.01, 100}},
    {row(GameSetting::AirStrikeBlastWidth), "airStrikeBlastWidth", CellKind::Float, kBlast},
    {row(GameSetting::AirStrikeBlastHeight), "airStrikeBlastHeight", CellKind::Float, kBlast},
    {42, "reserved42", CellKind::Int, kReserved},
    {43, "reserved43", CellKind::Int, kReserved},
    {44, "reserved44", CellKind::Int, kReserved},
    {row(GameSetting::NoCoolDownSeconds), "noCoolDownSeconds", CellKind::Int, {0, 3600}},
    {row(GameSetting::MaxZombiesWithBoss), "maxZombiesWithBoss", CellKind::Int, {0, 200}},
};

constexpr bool rowsInOrder() {
    for (int i = 0; i < GameSettingInfo::kCount; ++i)
        if (kSettingRows[i].row != i + 1) return false;
    return true;
}
static_assert(rowsInOrder(), "the setting rows are listed in file order, one per row");

// Both views of a setting: the float one truncated (held in range) for a float row, the int one
// widened for an int row.
void settingColumns(GameSettingInfo::Values& values, ColumnVisitor& v) {
    for (const SettingRow& s : kSettingRows) {
        if (s.kind == CellKind::Float) {
            v(s.row, s.name, values.floats[s.row], s.range);
        } else {
            v(s.row, s.name, values.ints[s.row], s.range);
        }
    }
}
}  // namespace

const TableColumns<GameSettingInfo::Values> GameSettingInfo::kColumns{
    tables::kGameSettings, TableLayout::Settings, {kCount, kCount}, 0, settingColumns};

GameSettingInfo& GameSettingInfo::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<GameSettingInfo>> slot;
    return slot.instance([] { return new GameSettingInfo(); });
}

bool GameSettingInfo::isFloatRow(int row) {
    return row >= 1 && row <= kCount && kSettingRows[row - 1].kind == CellKind::Float;
}

void GameSettingInfo::load(const std::string& file) {
    values_ = CsvRows::settings(*CsvUtil::sharedCsvUtil(), kColumns, file);
    for (int row = 1; row <= kCount; ++row) {
        if (isFloatRow(row)) {
            values_.ints[row] = CsvRows::wholePart(values_.floats[row]);
        } else {
            values_.floats[row] = static_cast<float>(values_.ints[row]);
        }
    }
}

int GameSettingInfo::getInt(int row) const {
    return (row < 1 || row > kCount) ? 0 : values_.ints[row];
}

float GameSettingInfo::getFloat(int row) const {
    return (row < 1 || row > kCount) ? 0.0f : values_.floats[row];
}

void GameSettingInfo::setInt(int row, int value) {
    if (row < 1 || row > kCount) return;
    values_.ints[row] = value;
    values_.floats[row] = static_cast<float>(value);
}

void GameSettingInfo::setFloat(int row, float value) {
    if (row < 1 || row > kCount) return;
    values_.floats[row] = value;
    values_.ints[row] = CsvRows::wholePart(value);
}
