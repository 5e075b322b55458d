/*
 * Answers host calls from Linux system files and system calls, and turns analytics calls into text
 * lines. Device values are read afresh on request; requestDeviceInfo collects them and passes them
 * to PlatformUtility::onDeviceInfo before it returns, so the handler must be set beforehand. The
 * analytics methods format their arguments and go through writeEvent, which opens the log on the
 * first event and keeps it open.
 */
#include "platform/desktop/DesktopHostBridge.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "platform/common/PlatformUtility.h"

namespace fs = std::filesystem;

namespace {

// A missing or unreadable file gives empty text, as the stream fails without throwing.
std::string readFirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The value of "key : value" in a /proc style file, trimmed; empty when absent.
std::string procValue(const char* file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The key is matched as a prefix, and the first such line that also has a colon wins:
        // "MemTotal:  16384 kB" gives "16384 kB", unit included.
        if (line.compare(0, key.size(), key) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

// Escapes quotes, backslashes and newlines, so a text with a line break still fills one log line;
// a"b becomes "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string number(double value) {
    char buf[64];
    // Seventeen significant digits let a double be read back exactly, at the price of 0.1 printing
    // as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

}  // namespace

DesktopHostBridge::DesktopHostBridge(bool networkUsable, fs::path analyticsLog)
    : networkUsable_(networkUsable), logPath_(std::move(analyticsLog)) {}

void DesktopHostBridge::install(bool networkUsable) {
    PlatformUtility::setHostBridge(std::make_unique<DesktopHostBridge>(networkUsable));
}

std::string DesktopHostBridge::firstInterfaceMac(const fs::path& netClassDir) {
    std::error_code ec;
    std::vector<fs::path> interfaces;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(netClassDir, ec)) interfaces.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice repeatable, with eth0 before wlan0.
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& dir : interfaces) {
        if (dir.filename() == "lo") continue;
        std::string mac = readFirstLine(dir / "address");
        // Six two-digit pairs and five colons make 17 characters, so empty addresses and those of
        // another length are passed over.
        if (mac.size() == 17 && mac != "00:00:00:00:00:00") return mac;
    }
    return {};
}

std::string DesktopHostBridge::getLocalMac() {
    return firstInterfaceMac("/sys/class/net");
}

std::string DesktopHostBridge::getSystemUptime() {
    return std::to_string(static_cast<long long>(engine::Clock::upTime()));
}

void DesktopHostBridge::requestDeviceInfo() {
    AndroidDeviceInfo info;
    // Zeroed so that the names read as empty text should uname fail.
    utsname names{};
    uname(&names);
    info.mac = getLocalMac();
    info.factory = readFirstLine("/sys/class/dmi/id/sys_vendor");
    info.model = readFirstLine("/sys/class/dmi/id/product_name");
    if (info.model.empty()) info.model = names.nodename;
    info.android_version = std::string(names.sysname) + " " + names.release;
    info.cpu_abi = names.machine;
    info.cpu_name = procValue("/proc/cpuinfo", "model name");
    // sysconf gives -1 when the count is unknown; the lower bound turns that into 1.
    info.cpu_num = std::to_string(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    info.memory_total = procValue("/proc/meminfo", "MemTotal");
    info.memory_avail = procValue("/proc/meminfo", "MemAvailable");
    PlatformUtility::onDeviceInfo(info);
}

void DesktopHostBridge::writeEvent(const std::string& line) {
    if (!log_.is_open()) {
        if (logPath_.empty())
            logPath_ = fs::path(engine::FileUtils::getInstance()->getWritablePath()) / "analytics.log";
        log_.open(logPath_, std::ios::app);
        // A failed open leaves log_ closed, so this event is lost and the next one tries again,
        // with another warning if that fails too.
        if (!log_) {
            engine::log(engine::LogLevel::Warn, "Analytics", "cannot open %s; analytics events are dropped",
                        logPath_.string().c_str());
            return;
        }
    }
    std::time_t now = engine::Clock::now();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    log_ << stamp << ' ' << line << '\n';
    // Flushing per event lets a reader follow the file live.
    log_.flush();
}

void DesktopHostBridge::InitAcount(const std::string& account) {
    writeEvent("InitAcount " + quoted(account));
}
void DesktopHostBridge::SetAccountType(int type) {
    writeEvent("SetAccountType " + std::to_string(type));
}
void DesktopHostBridge::SetLevel(int level) {
    writeEvent("SetLevel " + std::to_string(level));
}
void DesktopHostBridge::SetGameServer(const std::string& server) {
    writeEvent("SetGameServer " + quoted(server));
}
void DesktopHostBridge::OnRewardVirtualCurrency(double amount, const std::string& reason) {
    writeEvent("OnRewardVirtualCurrency " + number(amount) + " " + quoted(reason));
}
// Item sword, count 2 and price 0.5 are logged as OnPurchase "sword" 2 0.5 after the time stamp.
void DesktopHostBridge::OnPurchase(const std::string& item, int count, double price) {
    writeEvent("OnPurchase " + quoted(item) + " " + std::to_string(count) + " " + number(price));
}
void DesktopHostBridge::OnUse(const std::string& item, double count) {
    writeEvent("OnUse " + quoted(item) + " " + number(count));
}
void DesktopHostBridge::OnMissionBegin(const std::string& mission) {
    writeEvent("OnMissionBegin " + quoted(mission));
}
void DesktopHostBridge::OnMissionCompleted(const std::string& mission) {
    writeEvent("OnMissionCompleted " + quoted(mission));
}
void DesktopHostBridge::OnMissionFailed(const std::string& mission, const std::string& cause) {
    writeEvent("OnMissionFailed " + quoted(mission) + " " + quoted(cause));
}
void DesktopHostBridge::OnNoCoin(const std::string& mission, const std::string& maxCoin) {
    writeEvent("OnNoCoin " + quoted(mission) + " " + quoted(maxCoin));
}
