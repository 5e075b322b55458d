#include "platform/common/PlatformUtility.h"

#include <charconv>

#include "engine/core/Log.h"
#include "platform/common/HostBridge.h"

namespace {

std::unique_ptr<HostBridge>& installedHost() {
    static std::unique_ptr<HostBridge> host = std::make_unique<HostBridge>();
    return host;
}

PlatformUtility::DeviceInfoHandler& deviceInfoHandler() {
    static PlatformUtility::DeviceInfoHandler handler;
    return handler;
}

}  // namespace

void PlatformUtility::setHostBridge(std::unique_ptr<HostBridge> host) {
    installedHost() = host ? std::move(host) : std::make_unique<HostBridge>();
}

HostBridge& PlatformUtility::host() {
    return *installedHost();
}

void PlatformUtility::Init() {
    GetAndroidDeviceInfo();
}

bool PlatformUtility::IsNetUseable() {
    return host().isNetUsable();
}

std::string PlatformUtility::GetKeychain() {
    return host().getKeychain();
}

void PlatformUtility::saveKeychain(const std::string& value) {
    host().saveKeychain(value);
}

std::string PlatformUtility::GetDeviceMacAddress() {
    return host().getLocalMac();
}

std::string PlatformUtility::GetDeviceIfa() {
    return host().getDeviceIfa();
}

bool PlatformUtility::OpenWebPage(const std::string& url) {
    if (host().openWebPage(url)) return true;
    engine::log(engine::LogLevel::Info, "PlatformUtility", "web page %s not opened: this host has no browser",
                url.c_str());
    return false;
}

bool PlatformUtility::ShareToThird(int shareType, const std::string& title, const std::string& text,
                                   const std::string& link, const std::string& picture) {
    if (host().shareToThird(shareType, title, text, link, picture)) return true;
    engine::log(engine::LogLevel::Info, "PlatformUtility", "share type %d not sent: this host has no sharing",
                shareType);
    return false;
}

int PlatformUtility::GetSystemUptime() {
    const std::string text = host().getSystemUptime();
    int seconds = 0;
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    engine::log(engine::LogLevel::Debug, "PlatformUtility", "GetSystemUptime:%d", seconds);
    return seconds;
}

void PlatformUtility::GetAndroidDeviceInfo() {
    host().requestDeviceInfo();
}

void PlatformUtility::setDeviceInfoHandler(DeviceInfoHandler handler) {
    deviceInfoHandler() = std::move(handler);
}

bool PlatformUtility::hasDeviceInfoHandler() {
    return static_cast<bool>(deviceInfoHandler());
}

void PlatformUtility::onDeviceInfo(const AndroidDeviceInfo& info) {
    // Without a handler the description is dropped, not kept for a later one.
    if (deviceInfoHandler()) deviceInfoHandler()(info);
}
