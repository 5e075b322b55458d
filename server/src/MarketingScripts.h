#pragma once

#include <string>

#include "GameStore.h"
#include "LoginTestSwitch.h"
#include "RateLimiter.h"
#include "ScriptRequest.h"
#include "ServerConfig.h"
#include "XmlReply.h"

namespace zombies::server {

/// The scripts of the marketing base ("marketing/"): the device account (keychain create and login),
/// the channel scripts and the inner-ad scripts. None of them needs a logged-in caller; the login
/// reply hands out the session token every later game request must carry.
class MarketingScripts {
public:
    /// `createsPerDevice` counts the accounts made per advertising identifier and per hardware address.
    MarketingScripts(GameStore& store, const ServerConfig& config, LoginTestSwitch& loginTest,
                     RateLimiter& createsPerDevice);

    XmlReply keychainCreate(const ScriptRequest& r);
    XmlReply keychainLogin(const ScriptRequest& r);
    /// get_channel and every zombie/zombie_active_*.php script; `script` is the name without ".php".
    XmlReply channel(const ScriptRequest& r, const std::string& script);
    XmlReply queryAppsInfo(const ScriptRequest& r);
    XmlReply innerAdShowLog(const ScriptRequest& r);
    XmlReply innerAdClickLog(const ScriptRequest& r);
    XmlReply innerAdActiveReward(const ScriptRequest& r);
    XmlReply innerAdActive(const ScriptRequest& r);

    static constexpr int kSessionsPerAccount = 4;
    static constexpr size_t kUsernameLength = 20;

private:
    XmlReply adEvent(const ScriptRequest& r, AdEvent event);

    GameStore& store_;
    const ServerConfig& config_;
    LoginTestSwitch& loginTest_;
    RateLimiter& createsPerDevice_;
};

}  // namespace zombies::server
