#include "MarketingScripts.h"

#include "ActivityLog.h"
#include "LimitRefusal.h"
#include "Secrets.h"
#include "protocol/ServerProtocol.h"

namespace zombies::server {

namespace field = protocol::field;

MarketingScripts::MarketingScripts(GameStore& store, const ServerConfig& config, LoginTestSwitch& loginTest,
                                   RateLimiter& createsPerDevice)
    : store_(store), config_(config), loginTest_(loginTest), createsPerDevice_(createsPerDevice) {}

// ret: 0 created, 1 the device already had an account (its name is returned), 2 refused: the device
// sent neither an advertising identifier nor a hardware address, so it could never be found again.
XmlReply MarketingScripts::keychainCreate(const ScriptRequest& r) {
    DeviceIds device{r.text(field::kIfa, 128), r.text(field::kMac, 128)};
    int channel = static_cast<int>(r.integerOr(field::kChannel, 0, INT32_MIN, INT32_MAX));
    XmlReply reply;
    if (device.deviceKey().empty()) {
        r.note = "account refused: no device identifier";
        reply.add(field::kRet, 2).add(field::kUsername, "");
        return reply;
    }
    // Only accounts actually made count: asking again for a device's account answers it (ret 1).
    const std::string ids[] = {device.ifa.empty() ? "" : "ifa:" + device.ifa,
                               device.mac.empty() ? "" : "mac:" + device.mac};
    if (createsPerDevice_.limit() > 0 && !store_.accountByDevice(device)) {
        for (const std::string& id : ids) {
            if (id.empty()) continue;
            auto verdict = createsPerDevice_.check(id, r.now);
            if (!verdict.allowed) {
                throw LimitRefusal("over " + std::to_string(createsPerDevice_.limit()) +
                                       " account creations per hour for one device",
                                   verdict.retryAfter, verdict.firstRefusal);
            }
        }
    }
    CreateResult result =
        store_.createAccount(device, channel, r.now, [] { return Secrets::newCode(kUsernameLength); });
    const bool created = result.status == CreateStatus::Created;
    if (created) {
        for (const std::string& id : ids)
            if (!id.empty()) createsPerDevice_.hit(id, r.now);
    }
    r.note =
        (created ? "account created, user " : "account exists, user ") + std::to_string(result.account.id);
    reply.add(field::kRet, created ? 0 : 1).add(field::kUsername, result.account.username);
    return reply;
}

// ret: 0 logged in; -3 logged in although the identifiers differ from the account's; -1 no account
// (the game then creates one); -2 duplicate account. A login hands out a fresh session token.
XmlReply MarketingScripts::keychainLogin(const ScriptRequest& r) {
    const std::string& username = r.text(field::kUsername, 128);
    DeviceIds device{r.text(field::kIfa, 128), r.text(field::kMac, 128)};
    std::optional<int> forced = loginTest_.take();

    XmlReply reply;
    if (forced && *forced != -3) {
        r.note = "login test answer " + std::to_string(*forced);
        reply.add(field::kRet, *forced).add(field::kUserId, 0);
        return reply;
    }
    std::optional<Account> account =
        username.empty() ? store_.accountByDevice(device) : store_.accountByName(username);
    if (!account) {
        r.note = "login: no account";
        reply.add(field::kRet, -1).add(field::kUserId, 0);
        return reply;
    }
    int ret = 0;
    if (forced || (!username.empty() && (account->ifa != device.ifa || account->mac != device.mac))) ret = -3;

    std::string token = Secrets::newSessionToken();
    store_.addSession(account->id, Secrets::digest(token), r.now, kSessionsPerAccount);
    r.count(ActivityLog::kLogin);
    r.seen(account->id);
    r.note = "login user " + std::to_string(account->id) + (ret == -3 ? " (identifiers differ)" : "");
    reply.add(field::kRet, ret)
        .add(field::kUserId, account->id)
        .add(field::kUsername, account->username)
        .add(field::kToken, token);
    return reply;
}

XmlReply MarketingScripts::channel(const ScriptRequest&, const std::string& script) {
    ChannelInfo info{0, "default"};
    if (auto it = config_.channels.find(script); it != config_.channels.end()) info = it->second;
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kChannelId, info.id).add(field::kChannel, info.name);
    return reply;
}

// Lists the promoted apps but the asking one (`our_apps_entry`); is_active_entry says whether this
// device has activated the app.
XmlReply MarketingScripts::queryAppsInfo(const ScriptRequest& r) {
    const std::string& idfa = r.text(field::kIdfa, 128);
    r.text(field::kMac, 128);
    int64_t self = r.integerOr(field::kOurAppsEntry, -1, INT32_MIN, INT32_MAX);
    std::set<int> active = idfa.empty() ? std::set<int>{} : store_.activeApps(idfa);
    XmlReply reply;
    std::vector<const InnerAdApp*> apps;
    for (const auto& app : config_.innerAds)
        if (app.entry != self) apps.push_back(&app);
    reply.add(field::kRet, 0).add(field::kNum, static_cast<int64_t>(apps.size()));
    for (size_t i = 0; i < apps.size(); ++i) {
        const InnerAdApp& a = *apps[i];
        reply.open(field::kDataPrefix + std::to_string(i));
        reply.add(field::kEntry, a.entry)
            .add(field::kName, a.name)
            .add(field::kDesc, a.desc)
            .add(field::kAppLink, a.appLink);
        reply.add(field::kIconName, a.iconName)
            .add(field::kRewardCounts, a.rewardCounts)
            .add(field::kRewardName, a.rewardName);
        reply.add(field::kPlaySecond, a.playSecond)
            .add(field::kIsCpc, a.isCpc)
            .add(field::kRewardType, a.rewardType);
        reply.add(field::kIsActiveEntry, active.count(a.entry) ? 1 : 0);
        reply.close();
    }
    return reply;
}

XmlReply MarketingScripts::adEvent(const ScriptRequest& r, AdEvent event) {
    int entry = static_cast<int>(r.integer(field::kAppEntry, INT32_MIN, INT32_MAX));
    r.text(field::kIdfa, 128);
    r.text(field::kUsername, 128);
    XmlReply reply;
    if (!config_.innerAdApp(entry)) {
        reply.add(field::kRet, 1);
        return reply;
    }
    store_.countAdEvent(entry, event, r.today);
    reply.add(field::kRet, 0);
    return reply;
}

XmlReply MarketingScripts::innerAdShowLog(const ScriptRequest& r) {
    return adEvent(r, AdEvent::Show);
}
XmlReply MarketingScripts::innerAdClickLog(const ScriptRequest& r) {
    return adEvent(r, AdEvent::Click);
}

// Pays each activated app once per device: its entry comes back with is_reward 0 (pay now) exactly
// one time. A device without an advertising identifier cannot be told apart and gets nothing.
XmlReply MarketingScripts::innerAdActiveReward(const ScriptRequest& r) {
    const std::string& idfa = r.text(field::kIdfa, 128);
    r.text(field::kUsername, 128);
    std::vector<int> entries = idfa.empty() ? std::vector<int>{} : store_.takeAppRewards(idfa, r.now);
    if (!entries.empty()) r.note = "inner-ad rewards paid: " + std::to_string(entries.size());
    XmlReply reply;
    reply.add(field::kRet, 0).add(field::kNum, static_cast<int64_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        reply.open(field::kDataPrefix + std::to_string(i))
            .add(field::kEntry, entries[i])
            .add(field::kIsReward, 0)
            .close();
    }
    return reply;
}

XmlReply MarketingScripts::innerAdActive(const ScriptRequest& r) {
    const std::string& idfa = r.text(field::kIdfa, 128);
    int entry = static_cast<int>(r.integer(field::kUid, INT32_MIN, INT32_MAX));
    XmlReply reply;
    if (idfa.empty() || !config_.innerAdApp(entry)) {
        reply.add(field::kRet, 1);
        return reply;
    }
    store_.markAppActive(idfa, entry, r.now);
    reply.add(field::kRet, 0);
    return reply;
}

}  // namespace zombies::server
