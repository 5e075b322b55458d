#include "net/BattleReportQueue.h"

#include "app/TimeUtil.h"
#include "engine/core/Log.h"
#include "net/PHPProtocolMgr.h"
#include "progress/GameStorageManager.h"

namespace {
constexpr const char* kModule = "BattleReportQueue";
}

void BattleReportQueue::send(GameStorageManager& storage, const std::string& userId, bool netUsable) {
    if (!inFlight_.empty() && getMSTimeDiff(sentAt_, getMSTime()) < kAnswerWaitMs) return;
    inFlight_.clear();
    const auto& queue = storage.getQueuedBattleReports();
    if (queue.empty() || !netUsable || userId.empty() || userId == "0") return;
    inFlight_ = queue.front().id;
    sentAt_ = getMSTime();
    PHPProtocolMgr::getInstance()->RequireBattleReport(userId, queue.front());
}

void BattleReportQueue::answered(GameStorageManager& storage, const std::string& id, int ret,
                                 const std::string& userId) {
    if (id != inFlight_) return;  // an answer that came after its wait ran out; the report went again
    inFlight_.clear();
    if (ret != 0) {
        engine::log(engine::LogLevel::Warn, kModule, "the server refused battle report %s; dropping it",
                    id.c_str());
    }
    if (storage.forgetBattleReport(id)) storage.SaveAllData();
    send(storage, userId, true);
}

void BattleReportQueue::failed() {
    inFlight_.clear();
}
