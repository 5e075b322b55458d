// The limits of a public server: account creations per device and per source address, requests per
// account; a refusal is a 429 with Retry-After, logged once per source and window.

#include <gtest/gtest.h>

#include <algorithm>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

const std::string kCreate = "/marketing/keychain_create.php";

int createStatus(ServerHarness& h, const std::string& ifa, const std::string& mac) {
    auto r = h.post(kCreate, {{"channel", "1"}, {"ifa", ifa}, {"mac", mac}});
    return r ? r->status : 0;
}

size_t linesContaining(ServerHarness& h, const std::string& text) {
    auto lines = h.logLines();
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(Limits, AccountCreationsPerAddressAndPerDevice) {
    ServerHarness h(R"({"limits": {"accounts_per_address_hour": 4, "accounts_per_device_hour": 2}})");
    // One hardware address with ever new advertising identifiers: two accounts, then refused.
    EXPECT_EQ(createStatus(h, "a1", "shared-mac"), 200);
    EXPECT_EQ(createStatus(h, "a2", "shared-mac"), 200);
    EXPECT_EQ(createStatus(h, "a3", "shared-mac"), 429);
    // Asking again for an existing account is no creation and is answered.
    EXPECT_EQ(createStatus(h, "a1", "shared-mac"), 200);
    // The address's fifth attempt within the hour is refused, whatever the device.
    EXPECT_EQ(createStatus(h, "b1", "other-mac"), 429);
    auto r = h.post(kCreate, {{"channel", "1"}, {"ifa", "c1"}, {"mac", "third-mac"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429);
    EXPECT_GT(std::stoi(r->get_header_value("Retry-After")), 0);
    EXPECT_EQ(linesContaining(h, "account creations per hour;"), 1u) << "one line per source and window";
    h.clock().advance(3600);
    EXPECT_EQ(createStatus(h, "d1", "fourth-mac"), 200);
}

TEST(Limits, RequestsPerAccount) {
    ServerHarness h(R"({"limits": {"requests_per_account_minute": 3}})");
    Session s = h.login("m");
    Session other = h.login("n");
    auto status = [&](const Session& who) {
        auto r = h.post("/zombieHttpServer/game/daily_reward.php", {{"user_id", std::to_string(who.userId)}},
                        who.token);
        return r ? r->status : 0;
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(status(s), 200);
    EXPECT_EQ(status(s), 429);
    EXPECT_EQ(status(s), 429);
    EXPECT_EQ(status(other), 200) << "another account is not held back";
    EXPECT_EQ(linesContaining(h, "requests per minute;"), 1u);
    h.clock().advance(60);
    EXPECT_EQ(status(s), 200);
}

}  // namespace
}  // namespace zombies::server::test
