// The server's reading of a battle report: any form body is either a malformed request (400), a
// refusal with a reason, or a report whose every value lies in its range; a kept report is kept
// once, however often it comes.

#include <cstdint>
#include <string>

#include "BattleReportForm.h"
#include "FormParams.h"
#include "RequestError.h"
#include "ScriptRequest.h"
#include "SqliteStore.h"

using namespace zombies::server;

namespace {

constexpr int64_t kNow = 1'800'000'000;

bool inRange(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SqliteStore store{":memory:"};
    static const int64_t userId = [] {
        DeviceIds ids;
        ids.ifa = "fuzz-device";
        return store.createAccount(ids, 0, kNow, [] { return std::string("fuzz-player"); }).account.id;
    }();
    FormParams params;
    std::string error;
    if (!FormParams::parse(std::string_view(reinterpret_cast<const char*>(data), size), params, error))
        return 0;
    std::string note;
    const ScriptRequest request{params, userId, kNow, kNow / 86400, note};
    BattleReportRow report;
    std::string refusal;
    try {
        refusal = BattleReportForm::read(request, report);
    } catch (const RequestError& e) {
        if (e.status() != 400) __builtin_trap();
        return 0;
    }
    if (!refusal.empty()) return 0;
    using F = BattleReportForm;
    const bool valid =
        report.reportId.size() == F::kIdLength && inRange(report.scene, 1, F::kMaxScene) &&
        inRange(report.level, 1, F::kMaxLevel) && inRange(report.shots, 0, F::kMaxShots) &&
        inRange(report.spent, 0, F::kMaxCoins) && inRange(report.wonDrops, 0, F::kMaxCoins) &&
        inRange(report.wonLevel, 0, F::kMaxCoins) && inRange(report.wonGift, 0, F::kMaxCoins) &&
        inRange(report.wonMiniGame, 0, F::kMaxCoins) && inRange(report.seconds, 0, F::kMaxSeconds) &&
        inRange(report.endedAt, 0, kNow + F::kClockSlackSeconds) && !report.build.empty() &&
        report.build.size() <= F::kMaxBuildBytes && report.record.size() <= F::kMaxRecordBytes &&
        report.userId == userId && report.received == kNow;
    if (!valid) __builtin_trap();
    store.addBattleReport(report);
    if (store.addBattleReport(report)) __builtin_trap();  // the second sending is never kept
    return 0;
}
