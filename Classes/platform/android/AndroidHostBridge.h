#pragma once

#include <string>

#include "platform/common/HostBridge.h"

// The Android host: device values from "com/norvik/tandor/push/PlatformAndroid" and analytics to
// "com/norvik/tandor/push/TalkingDataInterface", both by static JNI calls. This host keeps no
// keychain and no advertising identifier, and reports the network as usable. Web pages open through
// the platform class's `openWebPage` "(Ljava/lang/String;)Z", which answers whether it opened one.
class AndroidHostBridge : public HostBridge {
public:
    static constexpr const char* kPlatformClass = "com/norvik/tandor/push/PlatformAndroid";
    static constexpr const char* kAnalyticsClass = "com/norvik/tandor/push/TalkingDataInterface";

    static void install();

    std::string getLocalMac() override;
    std::string getSystemUptime() override;
    void requestDeviceInfo() override;
    bool isNetUsable() override { return true; }
    bool openWebPage(const std::string& url) override;

    void InitAcount(const std::string& account) override;
    void SetAccountType(int type) override;
    void SetLevel(int level) override;
    void SetGameServer(const std::string& server) override;
    void OnRewardVirtualCurrency(double amount, const std::string& reason) override;
    void OnPurchase(const std::string& item, int count, double price) override;
    void OnUse(const std::string& item, double count) override;
    void OnMissionBegin(const std::string& mission) override;
    void OnMissionCompleted(const std::string& mission) override;
    void OnMissionFailed(const std::string& mission, const std::string& cause) override;
    void OnNoCoin(const std::string& mission, const std::string& maxCoin) override;
};
