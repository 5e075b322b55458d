// Device accounts: create, login by device and by name, the forced login answers.

#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace zombies::server::test {
namespace {

const char* kCreate = "/marketing/keychain_create.php";
const char* kLogin = "/marketing/keychain_login.php";

// Follows one device through its account's life. An empty username asks for a login by device, a
// filled one for a login by name, and both must lead to the same user.
TEST(Account, CreateThenLoginByDeviceAndByName) {
    ServerHarness h;
    Reply created = h.call(kCreate, {{"channel", "6"}, {"ifa", ""}, {"mac", "aa:bb:cc:00:11:22"}});
    EXPECT_EQ(created.number("ret"), 0);
    const std::string name = created.text("username");
    EXPECT_EQ(name.size(), 20u);

    Reply byDevice = h.call(kLogin, {{"ifa", ""}, {"mac", "aa:bb:cc:00:11:22"}, {"username", ""}});
    EXPECT_EQ(byDevice.number("ret"), 0);
    EXPECT_GT(byDevice.number("user_id"), 0);
    EXPECT_EQ(byDevice.text("username"), name);
    EXPECT_EQ(byDevice.text("token").size(), 64u);

    Reply byName = h.call(kLogin, {{"ifa", ""}, {"mac", "aa:bb:cc:00:11:22"}, {"username", name}});
    EXPECT_EQ(byName.number("ret"), 0);
    EXPECT_EQ(byName.number("user_id"), byDevice.number("user_id"));
    // Each login hands out a token of its own, even for the same user and device.
    EXPECT_NE(byName.text("token"), byDevice.text("token"));

    // Creating again for the same device hands back the same account.
    Reply again = h.call(kCreate, {{"channel", "6"}, {"ifa", ""}, {"mac", "aa:bb:cc:00:11:22"}});
    EXPECT_EQ(again.number("ret"), 1);
    EXPECT_EQ(again.text("username"), name);
}

TEST(Account, LoginAnswers) {
    ServerHarness h;
    // Gives the server one known account, whose name the third case then sends from a different
    // device.
    Session s = h.login("aa:bb:cc:00:11:22");
    struct Case {
        const char* what;
        Params params;
        int ret;
        bool token;
    } cases[] = {
        {"unknown device", {{"ifa", ""}, {"mac", "ff:ff:ff:ff:ff:ff"}, {"username", ""}}, -1, false},
        {"unknown name", {{"ifa", ""}, {"mac", "aa:bb:cc:00:11:22"}, {"username", "nosuchname"}}, -1, false},
        {"name from another device",
         {{"ifa", ""}, {"mac", "01:02:03:04:05:06"}, {"username", s.username}},
         -3,
         true},
        {"no identifiers at all", {{"ifa", ""}, {"mac", ""}, {"username", ""}}, -1, false},
    };
    // The table separates two kinds of answer: -1 comes without a token, whereas -3 reports a name
    // used from another device and still carries one. The unknown name is sent with the known
    // device's mac, which shows that a name that was sent is not passed over in favour of the
    // device.
    for (const auto& c : cases) {
        Reply r = h.call(kLogin, c.params);
        EXPECT_EQ(r.number("ret"), c.ret) << c.what;
        EXPECT_EQ(!r.text("token").empty(), c.token) << c.what;
    }
    // A device that reports no identifier could never be found again, so no account is made for it.
    EXPECT_EQ(h.call(kCreate, {{"channel", "6"}, {"ifa", ""}, {"mac", ""}}).number("ret"), 2);
}

TEST(Account, ForcedLoginAnswersFromConfig) {
    ServerHarness h(R"({"login_test": {"ret": -2, "count": 0}})");
    h.call(kCreate, {{"channel", "6"}, {"ifa", ""}, {"mac", "m1"}});
    // Two logins in a row show that a count of 0 does not use up the forced answer after the first
    // one.
    for (int i = 0; i < 2; ++i) {
        Reply r = h.call(kLogin, {{"ifa", ""}, {"mac", "m1"}, {"username", ""}});
        EXPECT_EQ(r.number("ret"), -2);
        EXPECT_FALSE(r.has("token"));
    }
}

TEST(Account, ForcedLoginAnswersFromAdminScript) {
    ServerHarness h;
    h.call(kCreate, {{"channel", "6"}, {"ifa", ""}, {"mac", "m1"}});
    // Arms a forced answer for the next logins; count says how many of them get it before normal
    // answers return.
    auto setSwitch = [&](int ret, int count) {
        Reply r = h.call("/admin/login_test.php", {{"admin_key", "test-admin-key"},
                                                   {"ret", std::to_string(ret)},
                                                   {"count", std::to_string(count)}});
        EXPECT_EQ(r.number("ret"), 0);
    };
    auto login = [&] { return h.call(kLogin, {{"ifa", ""}, {"mac", "m1"}, {"username", ""}}); };

    // -1 once: the game then creates (getting its existing account back) and logs in normally.
    setSwitch(-1, 1);
    EXPECT_EQ(login().number("ret"), -1);
    EXPECT_EQ(h.call(kCreate, {{"channel", "6"}, {"ifa", ""}, {"mac", "m1"}}).number("ret"), 1);
    // The single forced answer was spent on the first login; the create call in between neither
    // used nor renewed it.
    EXPECT_EQ(login().number("ret"), 0);

    // -3 still logs in: the game treats it as a warning.
    setSwitch(-3, 1);
    Reply warned = login();
    EXPECT_EQ(warned.number("ret"), -3);
    EXPECT_GT(warned.number("user_id"), 0);
    EXPECT_FALSE(warned.text("token").empty());
    EXPECT_EQ(login().number("ret"), 0);

    // Count 2 in practice: the first two logins get -2 and the third gets 0.
    setSwitch(-2, 2);
    EXPECT_EQ(login().number("ret"), -2);
    EXPECT_EQ(login().number("ret"), -2);
    EXPECT_EQ(login().number("ret"), 0);

    // The admin script needs its key.
    auto refused = h.post("/admin/login_test.php", {{"admin_key", "wrong"}, {"ret", "-1"}});
    // The response has to exist before its status can be read through the pointer.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    // A normal login proves that the refused call left no -1 behind.
    EXPECT_EQ(login().number("ret"), 0);
}

// Twelve threads ask for an account with the same identifiers at once. Whichever request comes
// first creates it, and the others must be given that same name, so the set ends with one entry.
TEST(Account, ConcurrentCreatesForOneDeviceMakeOneAccount) {
    ServerHarness h;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::set<std::string> names;
    for (int i = 0; i < 12; ++i) {
        threads.emplace_back([&] {
            // The call stays outside the lock so that requests can overlap; the mutex guards just
            // the set. Taking it earlier would send them one by one and test nothing concurrent.
            Reply r = h.call(kCreate, {{"channel", "6"}, {"ifa", "ifa-1"}, {"mac", "m"}});
            std::lock_guard lock(mutex);
            names.insert(r.text("username"));
        });
    }
    // After the joins no thread touches the set, so it can be read without the lock.
    for (auto& t : threads) t.join();
    EXPECT_EQ(names.size(), 1u);
}

}  // namespace
}  // namespace zombies::server::test
