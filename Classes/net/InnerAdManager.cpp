#include "net/InnerAdManager.h"

#include <cmath>

InnerAdManager* InnerAdManager::getInstance() {
    static InnerAdManager instance;
    return &instance;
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
        if (!info->activated && info->play_second > 0) total += info->play_second;
    }
    return total;
}

InnerAdInfo* InnerAdManager::appAt(float seconds) const {
    const int cycle = cycleSeconds();
    if (cycle <= 0) return nullptr;
    float inCycle = std::fmod(seconds < 0 ? 0.0f : seconds, static_cast<float>(cycle));
    for (const auto& info : infos_) {
        if (info->activated || info->play_second <= 0) continue;
        if (inCycle < static_cast<float>(info->play_second)) return info.get();
        inCycle -= static_cast<float>(info->play_second);
    }
    return nullptr;
}
