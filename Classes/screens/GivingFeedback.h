#pragma once

#include "screens/ServerRequestGuard.h"
#include "ui/WindowsA.h"

namespace engine {
class LabelTTF;
}

// The referral window: what an invitation pays, the rewards that friends who used the player's
// codes have earned and not yet collected (kept current from the controller's pending amounts),
// the collect-all button and the way to the share mission. Collected rewards fly to the menu's
// counters and are credited when they land; a reply that arrives after the window has gone is
// credited at once.
//
// Automation names: "feedback.share" (share mission), "feedback.collect" (collect all).
class GivingFeedback : public WindowsA {
public:
    // What one invitation pays, as the window tells it.
    static constexpr int kInvitationCoins = 1000;
    static constexpr int kInvitationCrystals = 100;
    // Coins and crystals per flying piece.
    static constexpr int kCoinShare = 100;
    static constexpr int kCrystalShare = 100;

    static GivingFeedback* create(int actType, const engine::Vec2& point);
    ~GivingFeedback() override;
    bool init(int actType, const engine::Vec2& point) override;
    void update(float dt) override;
    void reload() override;

    void clickShareMission();
    void clickCollectAll();
    // The collect reply's sums: the pending amounts become 0 and the rewards fly to the counters.
    void updateReward(unsigned money, unsigned diamonds);

    // Sends the pending-reward check (opening this window or the share mission from it).
    static void checkPendingRewards();
    // Routes the collect reply to the open window, or credits it when there is none.
    static void installReplyHook();

    bool isWaiting() const { return request_.isWaiting(); }
    std::string inspectClass() const override { return "GivingFeedback"; }

private:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    GivingFeedback();
    bool addPendingPanel();
    bool addButtons();

    ServerRequestGuard request_;
    engine::LabelTTF* coinsLabel_ = nullptr;
    engine::LabelTTF* crystalsLabel_ = nullptr;
};
