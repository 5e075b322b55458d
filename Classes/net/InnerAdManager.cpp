#include "net/InnerAdManager.h"

#include <cmath>

#include <memory>
#include "app/WorldPacket.h"
#include "engine/core/SingletonScope.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/PHPKeychainMgr.h"
#include "net/ServerText.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"

namespace {

void sendEvents(const char* text) {
    for (int opcode : {TalkingDataThread::OpMissionBegin, TalkingDataThread::OpMissionCompleted}) {
        WorldPacket packet(opcode);
        packet << text;
        TalkingDataThread::getInstance()->SendPacket(&packet);
    }
}

}  // namespace

InnerAdManager* InnerAdManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<InnerAdManager>> slot;
    return &slot.instance([] { return new InnerAdManager(); });
}

InnerAdInfo* InnerAdManager::findByEntry(int entry) const {
    for (const auto& info : infos_) {
        if (info->entry == entry) return info.get();
    }
    return nullptr;
}

int InnerAdManager::cycleSeconds() const {
    int total = 0;
    for (const auto& info : infos_) {
        // appAt skips the same apps; the two conditions must stay alike, or its walk would not
        // match this total.
        if (!info->activated && info->play_second > 0) total += info->play_second;
    }
    return total;
}

InnerAdInfo* InnerAdManager::appAt(float seconds) const {
    const int cycle = cycleSeconds();
    if (cycle <= 0) return nullptr;
    // Example: waiting apps of 20 and 30 seconds give a cycle of 50. At 75 seconds inCycle is 25;
    // the first app takes off 20, and the remaining 5 is below 30, so the second app is shown.
    float inCycle = std::fmod(seconds < 0 ? 0.0f : seconds, static_cast<float>(cycle));
    for (const auto& info : infos_) {
        if (info->activated || info->play_second <= 0) continue;
        if (inCycle < static_cast<float>(info->play_second)) return info.get();
        inCycle -= static_cast<float>(info->play_second);
    }
    return nullptr;
}

void InnerAdManager::ReportShow(const InnerAdInfo& app) {
    PHPKeychainMgr::getInstance()->RequireIAShow(app.entry, PlatformUtility::GetDeviceIfa(),
                                                 PlatformUtility::GetKeychain());
    sendEvents("InnerAdShow");
}

bool InnerAdManager::ReportClick(int entry) {
    for (const auto& info : infos_) {
        // Unlike findByEntry, this passes over activated apps, so a later waiting app with the
        // same entry is still found.
        if (info->activated || info->entry != entry) continue;
        const std::string ifa = PlatformUtility::GetDeviceIfa();
        auto* keychain = PHPKeychainMgr::getInstance();
        keychain->RequireIAClick(entry, ifa, PlatformUtility::GetKeychain());
        // The uid of this message is the app's entry, not the player's account number.
        if (info->is_cpc != 0) keychain->RequireActive(ifa, entry);
        sendEvents("InnerAdClick");
        auto& hooks = ClientNet::getInstance()->hooks;
        if (hooks.openLink) hooks.openLink(info->appLink);
        return true;
    }
    return false;
}

std::string InnerAdManager::rewardText(const InnerAdInfo& app) {
    const auto [money, diamonds] =
        DataFromServerManager::getInstance()->GetRewardKeyEntry(static_cast<unsigned>(app.reward_type));
    return ServerText::byId(156, {std::to_string(money), std::to_string(diamonds)});
}
