/*
 * Serves as the host until another is installed, so PlatformUtility and the analytics queue can
 * call it without a null check.
 */
#pragma once

#include "platform/common/HostBridge.h"

// The host of a build that has none: every value empty, no network, analytics dropped.
class SilentHostBridge : public HostBridge {
public:
    std::string getLocalMac() override { return {}; }
    // The empty text becomes 0 in PlatformUtility::GetSystemUptime.
    std::string getSystemUptime() override { return {}; }
    // No answer follows, so PlatformUtility::onDeviceInfo is not called from here and a waiting
    // handler hears nothing.
    void requestDeviceInfo() override {}
    std::string getKeychain() override { return {}; }
    void saveKeychain(const std::string&) override {}
    std::string getDeviceIfa() override { return {}; }
    bool isNetUsable() override { return false; }

    // Queued packets delivered to this host are used up, not held for a later one.
    void InitAcount(const std::string&) override {}
    void SetAccountType(int) override {}
    void SetLevel(int) override {}
    void SetGameServer(const std::string&) override {}
    void OnRewardVirtualCurrency(double, const std::string&) override {}
    void OnPurchase(const std::string&, int, double) override {}
    void OnUse(const std::string&, double) override {}
    void OnMissionBegin(const std::string&) override {}
    void OnMissionCompleted(const std::string&) override {}
    void OnMissionFailed(const std::string&, const std::string&) override {}
    void OnNoCoin(const std::string&, const std::string&) override {}
};
