#pragma once

#include <string>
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

    // --- what the battle's inner-ad panel reports
    // The panel shows another app: inner_ad_show_log and the analytics events "InnerAdShow".
    void ReportShow(const InnerAdInfo& app);
    // A click on the app with `entry`: inner_ad_click_log, inner_ad_active for pay-per-click apps,
    // the analytics events "InnerAdClick", then the app's link through the openLink hook.
    // False when no app with that entry is waiting for activation.
    bool ReportClick(int entry);
    // String 156 filled with the money and diamonds of the app's reward entry.
    static std::string rewardText(const InnerAdInfo& app);

private:
    std::vector<engine::RefPtr<InnerAdInfo>> infos_;
};
