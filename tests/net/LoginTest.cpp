// The start-up exchange and the device login against the reference server.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"

namespace nettest {
namespace {

constexpr const char* kConfig = R"({
  "switches": {"app_store_review_ad": 0, "inner_ad": 1, "bouns": 1, "newuser_gift": 0},
  "reward_table": [{"entry": 1, "money": 1000, "diamond": 100}, {"entry": 5, "money": 500, "diamond": 50}],
  "channels": {"zombie_active_android_pushi": {"id": 6, "name": "pushi"}}
})";

class LoginTest : public ReferenceServerTest {
protected:
    LoginTest() : ReferenceServerTest(kConfig) {}
};

TEST_F(LoginTest, FirstStartCreatesTheAccountAndTheSecondLogsIntoIt) {
    auto* keychain = PHPKeychainMgr::getInstance();
    ASSERT_TRUE(startUp());
    EXPECT_GT(keychain->getUserId(), 0);
    EXPECT_EQ(keychain->getChannel(), 6);
    EXPECT_EQ(server_->count("/marketing/keychain_create.php"), 1);
    EXPECT_EQ(server_->count("/marketing/zombie/zombie_active_android_pushi.php"), 1);
    EXPECT_EQ(host_->keychain.size(), 20u) << "the created account name is kept by the host";
    EXPECT_TRUE(DataFromServerManager::getInstance()->GetSwitch(1));
    EXPECT_EQ(DataFromServerManager::getInstance()->GetRewardKeyEntry(5), std::make_pair(500u, 50u));
    // The after-login requests carry the session token: the server answers them instead of itoken.
    // Replies arrive in completion order, so wait for all three answers.
    ASSERT_TRUE(runFrames([&] {
        return ServerNotes::get().rewardKeys.size() == 3 && LoginGates::get().activationReported == false &&
               ServerNotes::get().continuousLoginCount == 1;
    }));
    EXPECT_EQ(ServerNotes::get().dailyLoginRewardTaken, 0);
    EXPECT_EQ(ServerNotes::get().continuousLoginCount, 1);
    EXPECT_FALSE(logs_.contains("invalid user"));
    EXPECT_FALSE(logs_.contains("handled as a network failure"))
        << "the server sends every field the game reads";
    EXPECT_FALSE(logs_.contains(PHPProtocolMgr::getInstance()->getToken())) << "the token is never logged";
    const int firstUser = keychain->getUserId();

    restartClient();  // a new start: a new manager
    keychain = PHPKeychainMgr::getInstance();
    server_->clearLog();
    ASSERT_TRUE(startUp());
    EXPECT_EQ(keychain->getUserId(), firstUser);
    EXPECT_EQ(server_->count("/marketing/keychain_create.php"), 0);
    EXPECT_EQ(server_->count("/marketing/keychain_login.php"), 1);
}

TEST_F(LoginTest, LoginAnswersFollowTheirPaths) {
    // An account exists first, so that -3 and the forced -1 have someone to find.
    ASSERT_TRUE(startUp());
    const int user = PHPKeychainMgr::getInstance()->getUserId();
    struct Case {
        int ret;
        int count;
        bool loggedIn;
        int creates;
        int logins;
    } cases[] = {
        {-3, 1, true, 0, 1},   // identifiers differ: still a login
        {-2, 1, false, 0, 1},  // duplicate: finished without account
        {-1, 1, true, 1, 2},   // unknown: one create, then the login succeeds
        {-1, 0, false, 1, 2},  // unknown for ever: one create and no endless loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ret " << c.ret << " count " << c.count);
        restartClient();
        server_->clearLog();
        server_->server().loginTest().set(c.ret, c.count);
        ASSERT_TRUE(startUp());
        runFrames([] { return false; }, 30);  // let a stray extra request show up in the log
        EXPECT_EQ(PHPKeychainMgr::getInstance()->getUserId() != 0, c.loggedIn);
        if (c.loggedIn) {
            EXPECT_EQ(PHPKeychainMgr::getInstance()->getUserId(), user);
        }
        EXPECT_EQ(server_->count("/marketing/keychain_create.php"), c.creates);
        EXPECT_EQ(server_->count("/marketing/keychain_login.php"), c.logins);
        server_->server().loginTest().set(0, 1);
    }
}

TEST_F(LoginTest, TheServerDownOpensEveryLoadingGateWithinAFewSecondsOfGameTime) {
    RefusingPort nobody;
    ClientNet::setServerAddress("http://127.0.0.1:" + std::to_string(nobody.port()) + "/");
    auto* client = ClientNet::getInstance();
    client->startLoadingNetStep();
    // Five seconds of game time at the fixed step.
    EXPECT_TRUE(
        runFrames([client] { return LoginGates::get().loginDone && LoginGates::get().resCheckDone; }, 300))
        << "login " << LoginGates::get().loginDone << " resources " << LoginGates::get().resCheckDone;
    EXPECT_EQ(PHPKeychainMgr::getInstance()->getUserId(), 0);
}

TEST_F(LoginTest, WithoutNetworkTheGatesOpenAtOnce) {
    auto* client = ClientNet::getInstance();
    LoginGates::get().netUsable = false;
    client->startLoadingNetStep();
    EXPECT_TRUE(LoginGates::get().loginDone);
    EXPECT_TRUE(LoginGates::get().resCheckDone);
    runFrames([] { return false; }, 10);
    EXPECT_EQ(server_->count("POST"), 0);
}

}  // namespace
}  // namespace nettest
