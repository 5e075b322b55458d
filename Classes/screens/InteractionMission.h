#pragma once

#include "ui/WindowsA.h"

// The share mission: what one share pays (reward-key entry 5), the player's own codes, and two
// share buttons that pick the share type and hand the prepared share to the host. A host without
// sharing (the desktop, the current Android host) makes the window say so.
//
// Automation names: "share.1" (first service, the game's icon), "share.2" (second service, the
// captured screen).
class InteractionMission : public WindowsA {
public:
    // The reward-key entry of one successful share.
    static constexpr unsigned kShareRewardEntry = 5;

    static InteractionMission* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;

    // Picks share type `type` (1 or 2) and asks the host to share.
    void clickShare(int type);
    // The player's codes as the window lists them ("" when there are none yet).
    static std::string codesText();
    std::string inspectClass() const override { return "InteractionMission"; }

private:
    using GameLayerBase::init;
    bool addShareButtons();
};
