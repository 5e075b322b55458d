#pragma once

#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"
#include "data/ConfigRecords.h"
#include "engine/core/RefPtr.h"

namespace engine {
class LabelBMFont;
class Node;
}  // namespace engine
class ZombieBattleHost;

// The challenge mission in play: a small panel at the left edge of the battle with the mission's
// number, its countdown, the kills of up to three zombie types against their counts and the coin
// reward. Every frame it runs the mission clock; when the time is up the mission fails (the next
// press of the challenge button retries it), when every target is reached it succeeds: the battle
// plays the mission-complete animation, which pays the reward.
//
// The battle's challenge button (tag 70 of the battle layer, "battle.mission") calls
// startChallengeMission(battle) when pressed. Main thread only.
class MissionLayer : public GameLayerBase, public InspectableWindow {
public:
    // Tags on the battle layer.
    static constexpr int kChallengeButtonTag = 70;
    static constexpr int kMissionLayerTag = 71;
    static constexpr int kMissionLayerZOrder = 2000;
    // The mission-complete animation's pieces.
    static constexpr int kCompleteMaskTag = 23;
    static constexpr int kCompleteBannerTag = 24;
    static constexpr int kCompleteCoinTag = 25;
    static constexpr int kCompleteDigitsTag = 26;
    // Seconds left at which the countdown turns red.
    static constexpr float kHurryUpSeconds = 30.0f;

    // The challenge button was pressed: takes up the scene's next mission (or retries the failed
    // one), opens the panel on the battle and hides the button. Does nothing but the click sound
    // when the scene has no mission left or a panel is already open.
    static MissionLayer* startChallengeMission(ZombieBattleHost* battle);

    // A panel for the mission in play; null without a battle or a mission in play.
    static MissionLayer* create(ZombieBattleHost* battle);
    using GameLayerBase::init;
    bool init(ZombieBattleHost* battle);

    // The per-frame step: clock, countdown, failure, kill displays, success.
    void update(float dt) override;
    void missionFailed();
    void missionSuccess();

    // The mission-complete animation on the battle layer, paying `reward` coins at once.
    static void playMissionCompleteAnimation(ZombieBattleHost* battle, unsigned reward, unsigned missionId);
    // "mm:ss" of the whole seconds left (a leading 0 below 10).
    static std::string countdownText(float secondsLeft);
    // The head picture of a mission target type; "" for types without one.
    static const char* headPicture(int zombieType);

    std::string inspectClass() const override { return "MissionLayer"; }
    std::vector<std::string> inspectTexts() const override;
    bool inspectBesideHud() const override { return true; }

    bool isHurryUp() const { return hurryUp_; }

private:
    friend class engine::CreateAccess;
    MissionLayer() = default;
    void buildPanel();
    void refreshKills();
    static void showChallengeButton(ZombieBattleHost* battle, bool visible);

    ZombieBattleHost* battle_ = nullptr;
    MissionTemplate mission_;
    engine::LabelBMFont* countdown_ = nullptr;
    engine::LabelBMFont* killLabels_[3] = {nullptr, nullptr, nullptr};
    bool hurryUp_ = false;
    bool finished_ = false;
};
