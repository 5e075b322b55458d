#pragma once

#include <string>
#include <string_view>

namespace zombies::server {

/// Random secrets from the system's cryptographic generator, and their digests for storage.
class Secrets {
public:
    /// A session token: 32 random bytes as 64 lower-case hex digits.
    static std::string newSessionToken();
    /// A name from [a-z0-9] of the given length (account names, reward keys). Lower case because the
    /// game lower-cases every code a player types.
    static std::string newCode(size_t length);
    /// SHA-256 of the text as 64 lower-case hex digits; what the store keeps in place of a token.
    static std::string digest(std::string_view text);
    /// HMAC-SHA-256 of the text under the key, as 64 lower-case hex digits: a value only the holder
    /// of the key can make (the live view's sign-in cookie).
    static std::string sign(std::string_view key, std::string_view text);
    /// Compares two secrets in time independent of where they differ.
    static bool equal(std::string_view a, std::string_view b);
};

}  // namespace zombies::server
