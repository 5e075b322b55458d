// The battle reports waiting in the save record against the reference server: sent after the
// login one at a time, each taken off the queue when its answer names it, a refused one dropped
// without holding up the rest, and nothing sent without an account.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "app/LoginGates.h"
#include "net/ClientNet.h"
#include "net/PHPKeychainMgr.h"
#include "progress/GameStorageManager.h"

namespace nettest {
namespace {

BattleSummary summary(char digit, uint32_t scene) {
    BattleSummary r;
    r.id = std::string(32, digit);
    r.scene = scene;
    r.level = 3;
    r.shots = 40;
    r.spent = 4000;
    r.wonDrops = 3800;
    r.seconds = 120;
    r.endedAt = static_cast<uint64_t>(kServerStart);
    r.version = "0.1.0";
    return r;
}

class BattleReportTest : public ReferenceServerTest {};

TEST_F(BattleReportTest, TheQueueGoesOutAfterTheLoginOneReportAtATime) {
    // Played offline: three reports wait, the second with values no battle has.
    storage_->queueBattleReport(summary('a', 1));
    storage_->queueBattleReport(summary('b', 0));
    storage_->queueBattleReport(summary('c', 4));
    ClientNet::getInstance()->sendBattleReports();
    EXPECT_EQ(ClientNet::getInstance()->battleReports().inFlight(), "") << "no account yet: nothing goes";

    ASSERT_TRUE(startUp());
    ASSERT_GT(PHPKeychainMgr::getInstance()->getUserId(), 0);
    ASSERT_TRUE(runFrames([&] { return storage_->getQueuedBattleReports().empty(); }));
    EXPECT_EQ(server_->count("battle report kept)"), 2);
    EXPECT_EQ(server_->count("battle report refused"), 1);
    EXPECT_TRUE(logs_.contains("the server refused battle report bbbb"));

    // Sent again (as after a kill that lost the answer): kept once, and off the queue again.
    storage_->queueBattleReport(summary('a', 1));
    ClientNet::getInstance()->sendBattleReports();
    ASSERT_TRUE(runFrames([&] { return storage_->getQueuedBattleReports().empty(); }));
    EXPECT_EQ(server_->count("battle report kept before"), 1);
    EXPECT_EQ(server_->count("battle report kept)"), 2);
}

TEST_F(BattleReportTest, AFailedSendKeepsTheReportForTheNextTry) {
    ASSERT_TRUE(startUp());
    server_->stop();
    closeClientConnections();
    storage_->queueBattleReport(summary('d', 2));
    ClientNet::getInstance()->sendBattleReports();
    ASSERT_TRUE(runFrames([] { return ClientNet::getInstance()->battleReports().inFlight().empty(); }));
    EXPECT_EQ(storage_->getQueuedBattleReports().size(), 1u);

    server_->start();
    ClientNet::setServerAddress(server_->url());
    ClientNet::getInstance()->sendBattleReports();
    ASSERT_TRUE(runFrames([&] { return storage_->getQueuedBattleReports().empty(); }));
    EXPECT_EQ(server_->count("battle report kept)"), 1);
}

}  // namespace
}  // namespace nettest
