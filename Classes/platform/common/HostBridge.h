#pragma once

#include <string>

// The calls the game makes into its host application. The desktop build answers them from the
// operating system; the Android build forwards them to the Java host classes over JNI.
// Every method answers an empty text or 0 when the host cannot.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // --- device values ("com/norvik/tandor/push/PlatformAndroid")
    virtual std::string getLocalMac() = 0;
    // Seconds since the device booted, as text.
    virtual std::string getSystemUptime() = 0;
    // Asks the host for the device description; it answers later through
    // PlatformUtility::onDeviceInfo (on the desktop at once).
    virtual void requestDeviceInfo() = 0;
    virtual std::string getKeychain() = 0;
    virtual void saveKeychain(const std::string& value) = 0;
    virtual std::string getDeviceIfa() = 0;
    virtual bool isNetUsable() = 0;
    // Hands a share (title, text, link, picture path) to a social service of the host; false when
    // the host has no sharing, as on the desktop and the current Android host.
    virtual bool shareToThird(int /*shareType*/, const std::string& /*title*/, const std::string& /*text*/,
                              const std::string& /*link*/, const std::string& /*picture*/) {
        return false;
    }

    // --- analytics ("com/norvik/tandor/push/TalkingDataInterface")
    virtual void InitAcount(const std::string& account) = 0;
    virtual void SetAccountType(int type) = 0;
    virtual void SetLevel(int level) = 0;
    virtual void SetGameServer(const std::string& server) = 0;
    virtual void OnRewardVirtualCurrency(double amount, const std::string& reason) = 0;
    virtual void OnPurchase(const std::string& item, int count, double price) = 0;
    virtual void OnUse(const std::string& item, double count) = 0;
    virtual void OnMissionBegin(const std::string& mission) = 0;
    virtual void OnMissionCompleted(const std::string& mission) = 0;
    virtual void OnMissionFailed(const std::string& mission, const std::string& cause) = 0;
    virtual void OnNoCoin(const std::string& mission, const std::string& maxCoin) = 0;
};
