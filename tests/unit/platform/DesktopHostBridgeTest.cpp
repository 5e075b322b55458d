/*
 * Runs the desktop host against temporary folders in place of the real interface list and
 * analytics log. The address lookup is static and takes its root folder, so the trees built by the
 * helpers decide its result. The other tests construct a host, whose arguments set the network
 * state and the log path. The device description comes back through a handler registered in
 * PlatformUtility, not as a return value.
 */
#include "platform/desktop/DesktopHostBridge.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/common/PlatformUtility.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps parallel runs apart. The folder is not removed afterwards, and ids get
// reused, so old contents are cleared first.
fs::path freshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("zombies-platform-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Mirrors the Linux layout of one folder per interface holding an address file. The newline must
// not show up in the result.
void addInterface(const fs::path& root, const std::string& name, const std::string& mac) {
    fs::create_directories(root / name);
    std::ofstream(root / name / "address") << mac << "\n";
}

TEST(DesktopHostBridge, TakesTheFirstRealInterfaceByName) {
    fs::path net = freshDir("net");
    addInterface(net, "lo", "00:00:00:00:00:00");
    addInterface(net, "wlan0", "aa:bb:cc:dd:ee:02");
    // Sorts before eth0, so it would win by name alone; its all-zero address rules it out.
    addInterface(net, "dummy0", "00:00:00:00:00:00");
    addInterface(net, "eth0", "aa:bb:cc:dd:ee:01");
    EXPECT_EQ(DesktopHostBridge::firstInterfaceMac(net), "aa:bb:cc:dd:ee:01");

    fs::path empty = freshDir("nonet");
    addInterface(empty, "lo", "00:00:00:00:00:00");
    EXPECT_EQ(DesktopHostBridge::firstInterfaceMac(empty), "");
    EXPECT_EQ(DesktopHostBridge::firstInterfaceMac(empty / "missing"), "");
}

TEST(DesktopHostBridge, AnswersLikeTheAndroidHostAndHonoursOffline) {
    DesktopHostBridge online(true), offline(false);
    EXPECT_TRUE(online.isNetUsable());
    EXPECT_FALSE(offline.isNetUsable());
    EXPECT_EQ(online.getKeychain(), "");
    EXPECT_EQ(online.getDeviceIfa(), "");
}

TEST(DesktopHostBridge, DeliversTheDeviceDescriptionAtOnce) {
    AndroidDeviceInfo received;
    int calls = 0;
    PlatformUtility::setDeviceInfoHandler([&](const AndroidDeviceInfo& info) {
        received = info;
        ++calls;
    });
    DesktopHostBridge host;
    host.requestDeviceInfo();
    // The handler refers to local variables, so it must be unregistered before they go out of
    // scope.
    PlatformUtility::setDeviceInfoHandler(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(received.android_version.empty());
    EXPECT_FALSE(received.cpu_abi.empty());
    EXPECT_GE(std::stoi(received.cpu_num), 1);
}

TEST(DesktopHostBridge, WritesOneAnalyticsLinePerEvent) {
    fs::path log = freshDir("log") / "analytics.log";
    {
        // The inner block destroys the host, and with it any open log stream, before the file is
        // read.
        DesktopHostBridge host(true, log);
        host.SetLevel(3);
        host.OnMissionFailed("10000", "say \"hi\"");
    }
    std::ifstream in(log);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("SetLevel 3"), std::string::npos) << first;
    EXPECT_NE(second.find("OnMissionFailed \"10000\" \"say \\\"hi\\\"\""), std::string::npos) << second;
    EXPECT_FALSE(std::getline(in, third));
}

}  // namespace
