#pragma once

#include <string>

#include "net/PHPNetMgr.h"
#include "protocol/ServerProtocol.h"

// The device account and channel client on "marketing/", which also carries the inner-ad messages.
// Start-up login: channel message -> channel reply -> keychain_login -> (ret -1) keychain_create ->
// keychain_login again. The login reply's session token is kept and sent as `token` from then on.
class PHPKeychainMgr : public PHPNetMgr {
public:
    static constexpr const char* kMarketingPath = protocol::kMarketingBase;
    static constexpr int kPlatformVersionId = 306005;

    enum MessageId : uint32_t {
        MsgKeychainCreate = 0,
        MsgKeychainLogin = 1,
        MsgGetChannel = 2,
        MsgActiveWin32Default = 3,
        MsgActiveAndroidDefault = 4,
        MsgActiveAndroidMobileMM = 5,
        MsgActiveAndroidPushi = 6,
        MsgActiveAndroidShouMeng = 7,
        MsgActiveAndroidSuYou = 8,
        MsgIAQueryApps = 9,
        MsgIAShow = 10,
        MsgIAClick = 11,
        MsgIAActiveReward = 12,
        MsgIAActive = 13,
    };

    static PHPKeychainMgr* getInstance();
    /// Gives the manager back; the next getInstance() makes a fresh one.
    static void destroyInstance();
    void setServerRoot(const std::string& root) override;

    // Account number (the `user_id` of game requests; 0 until a login succeeds), channel number and
    // the account name of the last login reply.
    int getUserId() const { return userId_; }
    int getChannel() const { return channel_; }
    const std::string& getUserName() const { return userName_; }
    // Back to "not logged in" (tests, a restarted process).
    void resetAccount();

    void RequireKeychainCreate(const std::string& ifa, const std::string& mac, int channel);
    void RequireKeychainLogin(const std::string& username, const std::string& ifa, const std::string& mac);
    void RequireGetChannel(const std::string& ifa, const std::string& mac);
    void RequireActiveWin32Default() { GameRequest(MsgActiveWin32Default, {}); }
    void RequireActiveAndroidDefault() { GameRequest(MsgActiveAndroidDefault, {}); }
    void RequireActiveAndroidMobileMM() { GameRequest(MsgActiveAndroidMobileMM, {}); }
    void RequireActiveAndroidPushi() { GameRequest(MsgActiveAndroidPushi, {}); }
    void RequireActiveAndroidShouMeng() { GameRequest(MsgActiveAndroidShouMeng, {}); }
    void RequireActiveAndroidSuYou() { GameRequest(MsgActiveAndroidSuYou, {}); }
    void RequireIAQueryApps(const std::string& ourAppsEntry, const std::string& idfa, const std::string& mac);
    void RequireIAShow(int appEntry, const std::string& idfa, const std::string& username);
    void RequireIAClick(int appEntry, const std::string& idfa, const std::string& username);
    void RequireIAActiveReward(const std::string& idfa, const std::string& username);
    void RequireActive(const std::string& idfa, int uid);

    void ResponseKeychainCreate(const phpMsgInfo& info, const std::string& body);
    void ResponseKeychainLogin(const phpMsgInfo& info, const std::string& body);
    void ResponseKeychainFailed(const phpMsgInfo& info, const std::string& body);
    void ResponseGetChannel(const phpMsgInfo& info, const std::string& body);
    void ResponseChannelFailed(const phpMsgInfo& info, const std::string& body);
    void ResponseIAQueryApps(const phpMsgInfo& info, const std::string& body);
    void ResponseIAActiveReward(const phpMsgInfo& info, const std::string& body);

private:
    PHPKeychainMgr();
    void add(uint32_t id, const char* file,
             void (PHPKeychainMgr::*response)(const phpMsgInfo&, const std::string&),
             void (PHPKeychainMgr::*failure)(const phpMsgInfo&, const std::string&) = nullptr);

    int userId_ = 0;
    int channel_ = 0;
    std::string userName_;
    // keychain_create requests sent in this run: a server that keeps answering "no such account"
    // must not send the game round its create-and-login loop for ever.
    int createsSent_ = 0;
};
