#include "verify/VerifyWorker.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "ZombiesConfig.h"
#include "battle/BattleRecordText.h"
#include "verify/RecordVerdict.h"
#include "verify/ReplayProcess.h"

using zombies::server::BattleCheck;
using zombies::server::CheckResult;
using zombies::server::CheckVerdict;

namespace {

constexpr auto kIdlePause = std::chrono::seconds(2);

}  // namespace

VerifyWorker::VerifyWorker(zombies::server::GameStore& store, std::string resources, Options options)
    : store_(store), resources_(std::move(resources)), options_(std::move(options)) {}

CheckResult VerifyWorker::judge(const BattleCheck& check, const std::string& resources) {
    CheckResult result;
    if (check.build != zombies::config::kVersion) {
        result.verdict = CheckVerdict::Unreplayable;
        result.why = "reported by build " + check.build + ", this verifier is " + zombies::config::kVersion;
        return result;
    }
    const BattleRecordText::Parsed parsed = BattleRecordText::unpack(check.record);
    if (!parsed.record) {
        // A record that does not read is refused, not kept for another verifier: no build reads it.
        result.verdict = CheckVerdict::Parted;
        result.why = "the record does not read: " + parsed.error;
        return result;
    }
    const BattleRecord& record = *parsed.record;
    if (record.account != std::to_string(check.userId)) {
        result.verdict = CheckVerdict::Parted;
        result.why = "the record is account " + record.account + "'s battle, the report account " +
                     std::to_string(check.userId) + "'s";
        return result;
    }
    if (record.build != check.build) {
        result.verdict = CheckVerdict::Parted;
        result.why = "the record is of build " + record.build + ", its report of " + check.build;
        return result;
    }
    // The report's coins are the claim; the rest of the outcome only the record tells.
    BattleRecord::Outcome claimed = record.outcome;
    claimed.spent = static_cast<unsigned long long>(check.claimedSpent);
    claimed.won = static_cast<unsigned long long>(check.claimedWon);
    const BattleReplay::Result replayed = ReplayProcess::run(record, resources);
    const RecordVerdict verdict = RecordVerdict::judge(claimed, record.checkpoints, replayed);
    result.verdict = verdict.kind == RecordVerdict::Kind::Verified ? CheckVerdict::Verified
                     : verdict.kind == RecordVerdict::Kind::Parted ? CheckVerdict::Parted
                                                                   : CheckVerdict::Unreplayable;
    result.partedAt = verdict.partedAt ? static_cast<int64_t>(*verdict.partedAt) : -1;
    result.why = verdict.why;
    if (replayed.ran) {
        result.won = static_cast<int64_t>(replayed.outcome.won);
        result.biggestCatch = static_cast<int64_t>(replayed.outcome.biggestCatch);
    }
    return result;
}

long VerifyWorker::run(bool untilEmpty, const std::function<bool()>& stop) {
    long judged = 0;
    while (!stop || !stop()) {
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        const std::vector<BattleCheck> taken =
            store_.takeBattleChecks(options_.name, options_.batch, now, now - options_.leaseSeconds);
        if (taken.empty()) {
            if (untilEmpty) break;
            std::this_thread::sleep_for(kIdlePause);
            continue;
        }
        for (const BattleCheck& check : taken) {
            const CheckResult result = judge(check, resources_);
            if (store_.judgeBattleCheck(check.userId, check.reportId, options_.name, result,
                                        static_cast<int64_t>(std::time(nullptr))))
                ++judged;
        }
    }
    return judged;
}
