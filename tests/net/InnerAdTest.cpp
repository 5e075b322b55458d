// The promoted applications: list, icons, clicks and the reward for an activated app.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAdManager.h"

namespace nettest {
namespace {

// Follows two promoted apps through one client session against a ReferenceServer: the list and
// icons arrive after start-up, shows and clicks are reported, and the reward for an activated app
// is claimed. The apps differ in is_cpc, so a click activates entry 8 while entry 7 stays open,
// and the later checks build on that difference. Hooks record the opened links and the payments.
constexpr const char* kConfig = R"({
  "reward_table": [{"entry": 5, "money": 500, "diamond": 50}],
  "inner_ads": [
    {"entry": 7, "name": "Garden Keeper", "appLink": "https://example.org/garden", "iconName": "ia_garden.png",
     "rewardCounts": 1000, "play_second": 20, "is_cpc": 0, "reward_type": 5},
    {"entry": 8, "name": "Pumpkin Racer", "appLink": "https://example.org/racer", "iconName": "ia_racer.png",
     "rewardCounts": 1000, "play_second": 15, "is_cpc": 1, "reward_type": 5}]
})";

TEST_F(NetTest, InnerAdsListFetchIconsReportClicksAndPayActivatedAppsOnce) {
    ReferenceServer server(root_, kConfig);
    // The icons must be on the server before startUp, since the client downloads them after
    // receiving the list.
    writeFile(server.content() / "image" / "ia_garden.png", "garden-icon");
    writeFile(server.content() / "image" / "ia_racer.png", "racer-icon");
    server.start();
    ClientNet::setServerAddress(server.url());
    host_->ifa = "A1B2C3D4-0000-4000-8000-00000000AD01";
    auto* client = ClientNet::getInstance();
    auto* ads = InnerAdManager::getInstance();
    std::vector<std::string> opened;
    std::vector<std::pair<unsigned, unsigned>> paid;
    client->hooks.openLink = [&](const std::string& url) { opened.push_back(url); };
    client->hooks.playInnerAdReward = [&](unsigned m, unsigned d) {
        paid.emplace_back(m, d);
        return true;
    };

    ASSERT_TRUE(startUp());
    ASSERT_TRUE(runFrames([&] {
        return ads->getInnerAdInfos().size() == 2 && std::filesystem::exists(writable_ / "ia_garden.png") &&
               std::filesystem::exists(writable_ / "ia_racer.png");
    }));
    // The sum of both play_second values, 20 + 15.
    EXPECT_EQ(ads->cycleSeconds(), 35);
    EXPECT_EQ(ads->findByEntry(8)->appLink, "https://example.org/racer");
    // The amounts come from reward_table entry 5, named by reward_type, and not from rewardCounts.
    EXPECT_EQ(InnerAdManager::rewardText(*ads->findByEntry(8)), "Install and get 500 coins and 50 crystals");

    ads->ReportShow(*ads->findByEntry(7));
    EXPECT_TRUE(ads->ReportClick(7));
    EXPECT_TRUE(ads->ReportClick(8));  // pay per click: also reports the activation
    // Entry 99 is not in the list: the click is refused and opens no link, so opened holds two.
    EXPECT_FALSE(ads->ReportClick(99));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/garden", "https://example.org/racer"}));
    // Replies come back in any order: wait for all of them.
    ASSERT_TRUE(runFrames([&] {
        // Two clicks but one activation, because only entry 8 is pay per click.
        return server.count("/marketing/inner_ad_active.php") == 1 &&
               server.count("/marketing/inner_ad_click_log.php") == 2 &&
               server.count("/marketing/inner_ad_show_log.php") == 1;
    }));

    // Back in the foreground: the activated app pays once, and drops out of the panel's cycle.
    client->GetInnerAdReward();
    ASSERT_TRUE(runFrames([&] { return paid.size() == 1; }));
    EXPECT_EQ(paid[0], std::make_pair(500u, 50u));
    EXPECT_EQ(ads->findByEntry(8)->activated, 1);
    // Entry 8 takes its 15 seconds with it: 35 - 15 = 20.
    EXPECT_EQ(ads->cycleSeconds(), 20);
    client->GetInnerAdReward();
    // The second claim does reach the server; the extra frames let its reply arrive, and paid must
    // still hold one reward.
    ASSERT_TRUE(runFrames([&] { return server.count("/marketing/inner_ad_active_reward.php") == 2; }));
    runFrames([] { return false; }, 10);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_FALSE(ads->ReportClick(8)) << "an activated app takes no more clicks";
}

}  // namespace
}  // namespace nettest
