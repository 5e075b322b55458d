#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/HostBridge.h"

// The desktop host: device values from the operating system, an empty keychain and advertising
// identifier (as the Android host gives), and the analytics stream written to "analytics.log" in
// the writable folder, one line per event, so a person can watch it.
class DesktopHostBridge : public HostBridge {
public:
    // networkUsable false is the --offline switch: the game then behaves as without network.
    explicit DesktopHostBridge(bool networkUsable = true, std::filesystem::path analyticsLog = {});

    // Installs a DesktopHostBridge as the game's host.
    static void install(bool networkUsable = true);

    std::string getLocalMac() override;
    std::string getSystemUptime() override;
    void requestDeviceInfo() override;
    bool isNetUsable() override { return networkUsable_; }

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

    // The MAC address of the first real network interface under a sysfs-style folder
    // (interfaces sorted by name; loopback and all-zero addresses skipped); empty when none.
    static std::string firstInterfaceMac(const std::filesystem::path& netClassDir);

private:
    void writeEvent(const std::string& line);

    bool networkUsable_;
    std::filesystem::path logPath_;
    std::ofstream log_;
};
