#include "BattleReportForm.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "protocol/ServerProtocol.h"

namespace zombies::server {

namespace field = protocol::field;

namespace {

bool isReportId(const std::string& id) {
    return id.size() == BattleReportForm::kIdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string BattleReportForm::read(const ScriptRequest& r, BattleReportRow& out) {
    constexpr int64_t kAny = std::numeric_limits<int64_t>::max();
    out = BattleReportRow();
    out.userId = r.userId;
    out.received = r.now;
    out.day = r.today;
    out.reportId = r.text(field::kReportId, 2 * kIdLength);
    struct Number {
        const char* name;
        int64_t* value;
        int64_t high;
    };
    const Number numbers[] = {
        {field::kReportScene, &out.scene, kMaxScene},
        {field::kReportLevel, &out.level, kMaxLevel},
        {field::kReportShots, &out.shots, kMaxShots},
        {field::kReportSpent, &out.spent, kMaxCoins},
        {field::kReportWonDrops, &out.wonDrops, kMaxCoins},
        {field::kReportWonLevel, &out.wonLevel, kMaxCoins},
        {field::kReportWonGift, &out.wonGift, kMaxCoins},
        {field::kReportWonMiniGame, &out.wonMiniGame, kMaxCoins},
        {field::kReportSeconds, &out.seconds, kMaxSeconds},
        {field::kReportEndedAt, &out.endedAt, r.now + kClockSlackSeconds},
    };
    // Every number is read first: one that is not a number is a malformed request whatever else holds.
    for (const Number& n : numbers) *n.value = r.integer(n.name, 0, kAny);
    out.build = r.text(field::kReportBuild, kMaxRecordBytes);
    out.record = r.text(field::kReportRecord, kMaxRecordBytes + 1);

    if (!isReportId(out.reportId)) return "the report id is not 32 hex digits";
    for (const Number& n : numbers) {
        if (*n.value > n.high) return std::string(n.name) + " is over " + std::to_string(n.high);
    }
    if (out.scene < 1) return "scene 0 does not exist";
    if (out.level < 1) return "level 0 does not exist";
    if (out.build.empty() || out.build.size() > kMaxBuildBytes)
        return "the build text is empty or longer than " + std::to_string(kMaxBuildBytes) + " bytes";
    if (out.record.size() > kMaxRecordBytes)
        return "the attached record is longer than " + std::to_string(kMaxRecordBytes) + " bytes";
    return {};
}

}  // namespace zombies::server
