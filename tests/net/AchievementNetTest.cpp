// Achievements against the reference server: what is reached goes to the account as it happens,
// two claims of one reward sent at once pay it once, and the account's list comes back at a login.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/ClientNet.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"
#include "progress/GameStorageManager.h"

namespace nettest {
namespace {

class AchievementNetTest : public ReferenceServerTest {};

// "Reach level 5" (24) pays 150 coins and a crystal.
TEST_F(AchievementNetTest, ReachedGoesToTheAccountAndTwoClaimsPayOnce) {
    ASSERT_TRUE(startUp());
    ASSERT_GT(PHPKeychainMgr::getInstance()->getUserId(), 0);
    AchievementRules& book = storage_->getAchievements();
    storage_->setGlobalCurPlayerLevel(6);
    book.noteRecord();
    ASSERT_TRUE(runFrames([&] { return logs_.contains("2 listed") || logs_.contains("1 listed"); }));

    const unsigned coins = storage_->getGloabalCurPlayerCoins();
    auto* protocol = PHPProtocolMgr::getInstance();
    protocol->RequireAchievementClaim(ClientNet::userId(), 24);
    protocol->RequireAchievementClaim(ClientNet::userId(), 24);
    // Both answers handled, in whichever order they came.
    ASSERT_TRUE(runFrames([&] {
        return logs_.contains("achievement 24 claimed, ret:0") &&
               logs_.contains("achievement 24 claimed, ret:1");
    }));
    EXPECT_EQ(server_->count("(achievement claimed)"), 1);
    EXPECT_EQ(storage_->getGloabalCurPlayerCoins(), coins + 150);
    EXPECT_TRUE(book.isClaimed(24));

    // What the account holds comes back into a record that knows nothing of it.
    storage_->getPlayerData() = PlayerDataNode();
    EXPECT_TRUE(book.reachedIds().empty());
    protocol->RequireAchievementList(ClientNet::userId(), "");
    ASSERT_TRUE(runFrames([&] { return !book.reachedIds().empty(); }));
    EXPECT_TRUE(book.isClaimed(24));
}

}  // namespace
}  // namespace nettest
