#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "net/InnerAdInfo.h"

// The promoted applications the server listed, in reply order.
class InnerAdManager {
public:
    static InnerAdManager* getInstance();

    std::vector<engine::RefPtr<InnerAdInfo>>& getInnerAdInfos() { return infos_; }
    void clear() { infos_.clear(); }
    void add(InnerAdInfo* info) { infos_.emplace_back(info); }
    // The first app with `entry` (activated or not), or null.
    InnerAdInfo* findByEntry(int entry) const;
    // Seconds of one panel cycle: play_second summed over the apps not activated yet (0 hides the panel).
    int cycleSeconds() const;
    // The app the panel shows `seconds` after it started, or null when the cycle is empty.
    InnerAdInfo* appAt(float seconds) const;

private:
    std::vector<engine::RefPtr<InnerAdInfo>> infos_;
};
