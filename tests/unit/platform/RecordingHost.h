#pragma once

#include <string>
#include <vector>

#include "platform/common/HostBridge.h"

// A host that records every analytics call as a line of text.
class RecordingHost : public HostBridge {
public:
    std::vector<std::string> calls;
    // Kept as text because the host call returns text; a test can therefore also supply something
    // that is not a number.
    std::string uptime = "0";

    std::string getSystemUptime() override { return uptime; }
    bool isNetUsable() override { return true; }
    void InitAcount(const std::string& a) override { calls.push_back("InitAcount " + a); }
    void SetAccountType(int t) override { calls.push_back("SetAccountType " + std::to_string(t)); }
    void SetLevel(int l) override { calls.push_back("SetLevel " + std::to_string(l)); }
    // The amount is cut to a whole number, so 1200.0 is recorded as 1200 and a fraction would not
    // show in the line.
    void OnRewardVirtualCurrency(double amount, const std::string& reason) override {
        calls.push_back("OnRewardVirtualCurrency " + std::to_string(static_cast<long long>(amount)) + " " +
                        reason);
    }
    void OnPurchase(const std::string& item, int count, double price) override {
        calls.push_back("OnPurchase " + item + " " + std::to_string(count) + " " +
                        std::to_string(static_cast<long long>(price)));
    }
    void OnMissionFailed(const std::string& m, const std::string& c) override {
        calls.push_back("OnMissionFailed " + m + " " + c);
    }
    void OnNoCoin(const std::string& m, const std::string& c) override {
        calls.push_back("OnNoCoin " + m + " " + c);
    }
};
