#pragma once

#include "ui/WindowsA.h"

// The free-coins hub: the share mission, the referral rewards (giving feedback) and the exchange
// code, each behind its box. Opening the referral window asks the server for the pending rewards.
//
// Automation names: "freecoins.share", "freecoins.feedback", "freecoins.exchange".
class FreeCoins : public WindowsA {
public:
    static FreeCoins* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    std::string inspectClass() const override { return "FreeCoins"; }

    void openShareMission();
    void openGivingFeedback();
    void openExchangeCode();

private:
    using GameLayerBase::init;
    // Opens `window` over this one on the same layer.
    void openOver(WindowsA* window);
};
