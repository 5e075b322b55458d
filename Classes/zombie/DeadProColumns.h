#pragma once

#include <vector>

#include "data/TableColumns.h"
#include "zombie/DeadProRecords.h"

// The columns of the kill-odds engine's tables, each listed once, as ConfigColumns.h lists the
// configuration loaders' tables: DeadProTableLoader reads rows through these lists, and the table
// checks, the column test and assets/README.md walk them.

namespace deadprocolumns {

inline constexpr CellRange kAnyNumber{-kAnyWhole, kAnyWhole};
inline constexpr CellRange kFactor{-10, 10};  // additive and multiplier terms of the kill chance
inline constexpr CellRange kSeconds{0, 864000};
inline constexpr CellRange kFlag{0, 1};

// The scalars of "config/deadproconfig.csv", one setting per row.
struct DeadProConfigValues {
    int fireTimes = 0;
    int flushTimes = 0;
    int offlineThreshold = 0;
    SpecialBuffInfo special;
};

// Rows 1 to 3 are kept as they are; row 4 is the offline bonus.
inline constexpr TableColumns<DeadProBuffInfo> kControl{
    tables::kOddsControl, TableLayout::Records, {4, 4}, 0, [](DeadProBuffInfo& r, ColumnVisitor& v) {
        v(1, "firstValue", r.firstValue, kAnyNumber);
        v(2, "duration", r.duration, kSeconds);
        v(3, "value", r.value, kFactor);
        v(4, "enabled", r.enabled, kFlag);
        v(5, "mode", r.mode, kFlag);
    }};

// The special record's two whole numbers are read as floats and truncated.
inline constexpr TableColumns<DeadProConfigValues> kConfig{
    tables::kOddsConfig, TableLayout::Settings, {7, 7}, 0, [](DeadProConfigValues& r, ColumnVisitor& v) {
        v(1, "fireTimes", r.fireTimes, {0, kAnyWhole});
        v(2, "flushTimes", r.flushTimes, {0, kAnyWhole});
        v(3, "offlineThresholdSeconds", r.offlineThreshold, kSeconds);
        v(4, "specialBuffValue", r.special.second, kAnyNumber);
        v(5, "specialBuffDuration", r.special.third, kAnyNumber);
        v.cell(6, "specialBuffFirst", r.special.first, kAnyNumber, CellKind::Float);
        v.cell(7, "specialBuffEnabled", r.special.fourth, kAnyNumber, CellKind::Float);
    }};

// The rules name a bonus by its row number.
inline constexpr TableColumns<DeadProControlBuffInfo> kBuffs{tables::kOddsBuffs,
                                                             TableLayout::Records,
                                                             {1, INT_MAX},
                                                             0,
                                                             [](DeadProControlBuffInfo& r, ColumnVisitor& v) {
                                                                 v(1, "id", r.id, {1, kAnyWhole});
                                                                 v(2, "enabled", r.enabled, kFlag);
                                                                 v(3, "addValue", r.addValue, kFactor);
                                                                 v(4, "mulValue", r.mulValue, kFactor);
                                                             }};

// The durations are whole seconds, held as floats.
inline void ruleColumns(DeadProAIInfo& r, ColumnVisitor& v) {
    v(1, "period", r.period, {1, 864000});
    v(2, "payItem", r.payItem, {0, 100});
    v(3, "unusedValue", r.unusedValue, kAnyNumber);
    v(4, "incomingItem", r.incomingItem, {0, 100});
    v(5, "incomingValue", r.incomingValue, kAnyNumber);
    v(6, "buffType", r.buffType, {0, 1000});
    v.cell(7, "minDuration", r.minDuration, kSeconds, CellKind::Int);
    v.cell(8, "maxDuration", r.maxDuration, kSeconds, CellKind::Int);
}
inline constexpr TableColumns<DeadProAIInfo> kRules1{
    tables::kOddsRules1, TableLayout::Records, {1, INT_MAX}, 0, ruleColumns};
inline constexpr TableColumns<DeadProAIInfo> kRules2{
    tables::kOddsRules2, TableLayout::Records, {1, INT_MAX}, 0, ruleColumns};
inline constexpr TableColumns<DeadProAI3Info> kRules3{
    tables::kOddsRules3, TableLayout::Records, {1, INT_MAX}, 0, ruleColumns};

inline constexpr TableColumns<AstringeBuffInfo> kRestraints{
    tables::kOddsRestraints,
    TableLayout::Records,
    {1, INT_MAX},
    0,
    [](AstringeBuffInfo& r, ColumnVisitor& v) {
        v(0, "coinStep1", r.coinStep1, {0, kAnyWhole});
        v(1, "payThreshold", r.payThreshold, {0, kAnyWhole});
        v(2, "add1", r.add1, kFactor);
        v(3, "mul1", r.mul1, kFactor);
        v(4, "coinStep2", r.coinStep2, {0, kAnyWhole});
        v(5, "add2", r.add2, kFactor);
        v(6, "mul2", r.mul2, kFactor);
        v(7, "coinStep3", r.coinStep3, {0, kAnyWhole});
        v(8, "add3", r.add3, kFactor);
        v(9, "mul3", r.mul3, kFactor);
        v(10, "duration", r.duration, kSeconds);
    }};

// Columns 6 + 2(k - 1) and 7 + 2(k - 1) hold the pair of the k-th kill past the threshold.
inline constexpr const char* kDecreaseAddNames[IncomingDecreaseInfo::kSteps] = {
    "add1", "add2", "add3", "add4", "add5", "add6", "add7", "add8", "add9", "add10"};
inline constexpr const char* kDecreaseMulNames[IncomingDecreaseInfo::kSteps] = {
    "mul1", "mul2", "mul3", "mul4", "mul5", "mul6", "mul7", "mul8", "mul9", "mul10"};
inline constexpr TableColumns<IncomingDecreaseInfo> kDecreases{
    tables::kOddsDecreases,
    TableLayout::Records,
    {1, INT_MAX},
    0,
    [](IncomingDecreaseInfo& r, ColumnVisitor& v) {
        v(1, "zombieType", r.zombieType, {1, 29});
        v(2, "resetTime", r.resetTime, kSeconds);
        v(3, "add0", r.add0, kFactor);
        v(4, "mul0", r.mul0, kFactor);
        v(5, "minDeadPro", r.minDeadPro, {0, 1});
        for (int k = 0; k < IncomingDecreaseInfo::kSteps; ++k) {
            v(6 + 2 * k, kDecreaseAddNames[k], r.addK[k], kFactor);
            v(7 + 2 * k, kDecreaseMulNames[k], r.mulK[k], kFactor);
        }
    }};

// Every table above, in registry order.
const std::vector<TableSchema>& schemas();

}  // namespace deadprocolumns
