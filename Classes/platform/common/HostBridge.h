#pragma once

#include <string>

// The calls the game makes into its host application. The desktop build answers them from the
// operating system; the Android build forwards them to the Java host classes over JNI.
//
// Every call has a silent answer here (an empty text, no network, the event dropped), which is
// what the game gets from a host that cannot answer: a host overrides only what it can do, and a
// plain HostBridge is the host of a build that has none (tests, tools).
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // --- device values ("com/norvik/tandor/push/PlatformAndroid")
    virtual std::string getLocalMac() { return {}; }
    // Seconds since the device booted, as text.
    virtual std::string getSystemUptime() { return {}; }
    // Asks the host for the device description; it answers later through
    // PlatformUtility::onDeviceInfo (on the desktop at once).
    virtual void requestDeviceInfo() {}
    virtual std::string getKeychain() { return {}; }
    virtual void saveKeychain(const std::string& /*value*/) {}
    virtual std::string getDeviceIfa() { return {}; }
    virtual bool isNetUsable() { return false; }
    // Hands a share (title, text, link, picture path) to a social service of the host; false when
    // the host has no sharing, as on the desktop and the current Android host.
    virtual bool shareToThird(int /*shareType*/, const std::string& /*title*/, const std::string& /*text*/,
                              const std::string& /*link*/, const std::string& /*picture*/) {
        return false;
    }

    // Opens a web page in the host's browser; false when the host opens none.
    virtual bool openWebPage(const std::string& /*url*/) { return false; }

    // --- analytics ("com/norvik/tandor/push/TalkingDataInterface")
    virtual void InitAcount(const std::string& /*account*/) {}
    virtual void SetAccountType(int /*type*/) {}
    virtual void SetLevel(int /*level*/) {}
    virtual void SetGameServer(const std::string& /*server*/) {}
    virtual void OnRewardVirtualCurrency(double /*amount*/, const std::string& /*reason*/) {}
    virtual void OnPurchase(const std::string& /*item*/, int /*count*/, double /*price*/) {}
    virtual void OnUse(const std::string& /*item*/, double /*count*/) {}
    virtual void OnMissionBegin(const std::string& /*mission*/) {}
    virtual void OnMissionCompleted(const std::string& /*mission*/) {}
    virtual void OnMissionFailed(const std::string& /*mission*/, const std::string& /*cause*/) {}
    virtual void OnNoCoin(const std::string& /*mission*/, const std::string& /*maxCoin*/) {}
};
