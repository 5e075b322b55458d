#pragma once

#include <mutex>
#include <optional>

namespace zombies::server {

/// Makes keychain_login answer a chosen `ret` so that the game's error paths can be exercised:
/// -1 (no such account: the game then creates one), -2 (duplicate account), -3 (identifiers differ:
/// the login still succeeds and carries a token) or any other value. Applies to the next `count`
/// logins, or to all of them when `count` is 0. Set from the configuration or the admin script.
class LoginTestSwitch {
public:
    void set(int ret, int count);
    /// The forced answer for this login, if the switch is on; counts the use.
    std::optional<int> take();

private:
    std::mutex mutex_;
    int ret_ = 0;
    int remaining_ = 0;  // -1: unlimited
};

}  // namespace zombies::server
