// The services a logged-in player uses: daily reward, reward keys, suggestions, the install report.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"
#include "net/SuggestionFeedBack.h"
#include "progress/GameStorageManager.h"

namespace nettest {
namespace {

// Exercises the client's after-login services against a ReferenceServer created for each test.
// Requests go out through PHPProtocolMgr or ClientNet, and the tests then pump frames with
// runFrames until a client field, a hook or the server's request count shows the result. Logging
// in under another mac changes the player while the server keeps its accounts, so one test can act
// as both giver and redeemer. Time is simulated: days pass on the server's clock, minutes of play
// through runGameTime.
constexpr const char* kConfig = R"({
  "reward_table": [{"entry": 1, "money": 1000, "diamond": 100}, {"entry": 2, "money": 300, "diamond": 30}],
  "referral": {"keys_per_account": 3, "redeem_entry": 1, "giver_entry": 2}
})";
// In seconds, 24 * 3600, the unit in which the tests advance the server's clock.
constexpr int64_t kDay = 86400;

class AccountServicesTest : public ReferenceServerTest {
protected:
    AccountServicesTest() : ReferenceServerTest(kConfig) {}
    void TearDown() override {
        // The reference server answers every field the game's handlers read.
        EXPECT_FALSE(logs_.contains("handled as a network failure"));
        ReferenceServerTest::TearDown();
    }
    // Logs the device with `mac` in and waits for the after-login replies.
    void loginAs(const std::string& mac) {
        restartClient();
        host_->mac = mac;
        host_->keychain.clear();
        ASSERT_TRUE(startUp());
        ASSERT_GT(PHPKeychainMgr::getInstance()->getUserId(), 0);
        ASSERT_TRUE(runFrames([] { return ServerNotes::get().rewardKeys.size() == 3; }));
    }
    // What the daily-login window does when the player collects today's card.
    void collectDailyReward() {
        PlayerDataNode& record = storage_->getPlayerData();
        record.loginRewardTaken = 1;
        ++record.loginDayCount;
        PHPProtocolMgr::getInstance()->RequireDailyRewardGet(ClientNet::userId());
        ASSERT_TRUE(runFrames([&] { return server_->count("/daily_reward_get.php") > taken_; }));
        ++taken_;
    }
    // The daily reward reply of a new day; waits for it.
    void askDailyReward() {
        const int before = server_->count("/daily_reward.php");
        ServerNotes::get().dailyLoginRewardTaken = -1;
        PHPProtocolMgr::getInstance()->RequireDailyReward(ClientNet::userId(), "", host_->mac);
        ASSERT_TRUE(runFrames([&] {
            return server_->count("/daily_reward.php") > before &&
                   ServerNotes::get().dailyLoginRewardTaken != -1;
        }));
    }
    int taken_ = 0;
};

TEST_F(AccountServicesTest, DailyRewardCountsConsecutiveDaysAndRestartsAfterAGap) {
    loginAs("02:00:00:00:0a:01");
    ServerNotes& notes = ServerNotes::get();
    ASSERT_TRUE(runFrames([&] { return notes.dailyLoginRewardTaken == 0; }));
    EXPECT_TRUE(DataFromServerManager::getInstance()->isNewDay());
    EXPECT_EQ(notes.continuousLoginCount, 1);
    collectDailyReward();

    // The same day again: the reward stays taken.
    askDailyReward();
    EXPECT_EQ(notes.dailyLoginRewardTaken, 1);
    EXPECT_EQ(notes.continuousLoginCount, 2);

    // The next day opens day 2 of the run.
    server_->clock().advance(kDay);
    askDailyReward();
    EXPECT_EQ(notes.dailyLoginRewardTaken, 0);
    EXPECT_EQ(notes.continuousLoginCount, 2);
    collectDailyReward();

    // Three days later the run starts again at day 1.
    server_->clock().advance(3 * kDay);
    askDailyReward();
    EXPECT_EQ(notes.dailyLoginRewardTaken, 0);
    EXPECT_EQ(notes.continuousLoginCount, 1);
    EXPECT_EQ(storage_->getPlayerData().loginDayCount, 1u);
}

TEST_F(AccountServicesTest, RedeemingAKeyPaysOnceAndUnknownCodesAreRefused) {
    loginAs("02:00:00:00:0b:01");
    const std::vector<std::string> giverKeys = ServerNotes::get().rewardKeys;
    loginAs("02:00:00:00:0b:02");

    std::vector<std::string> notices;
    std::vector<std::pair<unsigned, unsigned>> rewards;
    auto* client = ClientNet::getInstance();
    client->hooks.exchangeCodeNotice = [&](const std::string& text) { notices.push_back(text); };
    client->hooks.exchangeCodeReward = [&](unsigned m, unsigned d) { rewards.emplace_back(m, d); };
    const unsigned coins = storage_->getGloabalCurPlayerCoins();
    const unsigned crystals = storage_->getGlobalCurPlayerCrystals();

    struct Case {
        std::string code;
        int stringId;  // the notice shown
    } cases[] = {{giverKeys[0], 167},
                 {giverKeys[0], 165},
                 {"nosuchcode12", 164},
                 {ServerNotes::get().rewardKeys[0], 170}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        PHPProtocolMgr::getInstance()->RequireRewardKeyGet(ClientNet::userId(), cases[i].code);
        ASSERT_TRUE(runFrames([&] { return notices.size() == i + 1; }));
    }
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], std::make_pair(1000u, 100u));
    EXPECT_EQ(storage_->getGloabalCurPlayerCoins(), coins + 1000);
    EXPECT_EQ(storage_->getGlobalCurPlayerCrystals(), crystals + 100);

    // The giver sees and collects what the redeemer earned him.
    loginAs("02:00:00:00:0b:01");
    PHPProtocolMgr::getInstance()->RequireCheckRewardGiveGet(ClientNet::userId());
    ASSERT_TRUE(runFrames([&] { return ServerNotes::get().rewardGiveDone != 0; }));
    EXPECT_EQ(ServerNotes::get().rewardGiveDone, 300);
    EXPECT_EQ(ServerNotes::get().rewardGiveTotal, 30);
    std::vector<std::pair<unsigned, unsigned>> collected;
    client->hooks.giverRewardCollected = [&](unsigned m, unsigned d) { collected.emplace_back(m, d); };
    PHPProtocolMgr::getInstance()->RequireRewardKeyGiverGet(ClientNet::userId());
    PHPProtocolMgr::getInstance()->RequireRewardKeyGiverGet(ClientNet::userId());
    ASSERT_TRUE(runFrames([&] { return collected.size() == 2; }));
    EXPECT_EQ(collected[0].first + collected[1].first, 300u) << "collected once";
}

TEST_F(AccountServicesTest, SuggestionsAreCommittedAndQueried) {
    loginAs("02:00:00:00:0c:01");
    auto* client = ClientNet::getInstance();
    int committed = 0, queried = 0;
    client->hooks.commitPlayerSuggestionBack = [&] { ++committed; };
    client->hooks.queryPlayerSuggestionBack = [&] { ++queried; };
    // The text holds &, %, = and ?, which have a meaning of their own in form data; it must come
    // back unchanged in the query below.
    client->commitPlayerSuggestion("More pumpkins & fewer ducks = 100% fun?");
    ASSERT_TRUE(runFrames([&] { return committed == 1; }));
    // Sent only after the first commit is confirmed, so the order is certain: the query lists the
    // newest first.
    client->commitPlayerSuggestion("Second idea");
    ASSERT_TRUE(runFrames([&] { return committed == 2; }));
    client->queryPlayerSuggestion();
    ASSERT_TRUE(runFrames([&] { return queried == 1; }));
    ASSERT_EQ(globalVecSuggestionFeedBack.size(), 2u);
    EXPECT_EQ(globalVecSuggestionFeedBack[0].suggestion, "Second idea");
    EXPECT_EQ(globalVecSuggestionFeedBack[1].suggestion, "More pumpkins & fewer ducks = 100% fun?");
    // Only the length is checked, since the time differs from run to run: 19 characters fit
    // YYYY-MM-DD HH:MM:SS, 10 + 1 + 8.
    EXPECT_EQ(globalVecSuggestionFeedBack[1].commit_time.size(), 19u);
}

TEST_F(AccountServicesTest, TheInstallReportGoesOutOnceAfterThreeMinutesOfGameTime) {
    loginAs("02:00:00:00:0d:01");
    auto* client = ClientNet::getInstance();
    ASSERT_TRUE(runFrames([&] { return !LoginGates::get().activationReported; }))
        << "the server wants the report";
    runGameTime(179.0f, [&](float dt) { client->updateOnlineTime(dt); });
    EXPECT_FALSE(LoginGates::get().activationReported);
    runGameTime(2.0f, [&](float dt) { client->updateOnlineTime(dt); });
    EXPECT_TRUE(LoginGates::get().activationReported);
    runGameTime(60.0f, [&](float dt) { client->updateOnlineTime(dt); });
    ASSERT_TRUE(runFrames([&] { return server_->count("/limei_ad_activate_game.php") >= 1; }));
    runFrames([] { return false; }, 20);
    EXPECT_EQ(server_->count("/limei_ad_activate_game.php"), 1);

    // The next start hears that the report arrived and sends none.
    loginAs("02:00:00:00:0d:01");
    ASSERT_TRUE(runFrames([&] { return server_->count("/query_activate_game.php") >= 2; }));
    runFrames([] { return false; }, 20);
    EXPECT_TRUE(LoginGates::get().activationReported);
}

}  // namespace
}  // namespace nettest
