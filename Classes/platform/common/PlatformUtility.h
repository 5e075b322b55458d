#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/common/AndroidDeviceInfo.h"
#include "platform/common/HostBridge.h"

// The game's one door to its host: device values, the keychain, the network state and the
// analytics calls. The host answering them is installed once at start (setHostBridge); until then,
// and on any host that cannot answer, the calls give empty texts and 0.
class PlatformUtility {
public:
    using DeviceInfoHandler = std::function<void(const AndroidDeviceInfo&)>;

    // Installs the host (DesktopHostBridge or AndroidHostBridge). Main thread, before Init.
    static void setHostBridge(std::unique_ptr<HostBridge> host);
    // The installed host; a silent one when none was installed.
    static HostBridge& host();

    // Start of the host utility layer: asks the host for its device description.
    static void Init();
    static bool IsNetUseable();
    static std::string GetKeychain();
    static void saveKeychain(const std::string& value);
    static std::string GetDeviceMacAddress();
    static std::string GetDeviceIfa();
    // Seconds since boot; 0 when the host's answer is not a number.
    static int GetSystemUptime();
    static void GetAndroidDeviceInfo();
    // The share buttons' call: false when the host cannot share (the caller says so).
    static bool ShareToThird(int shareType, const std::string& title, const std::string& text,
                             const std::string& link, const std::string& picture);

    // Opens the web page in the host's browser; false when the host opens none (the desktop
    // build, so that no scripted run starts a browser), which is logged with the address.
    static bool OpenWebPage(const std::string& url);

    // Who receives the device description (the server-message layer).
    static void setDeviceInfoHandler(DeviceInfoHandler handler);
    static bool hasDeviceInfoHandler();
    // Called by the host with the description it gathered.
    static void onDeviceInfo(const AndroidDeviceInfo& info);
};
