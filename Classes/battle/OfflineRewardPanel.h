#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"

class GameScene;

// The welcome-back panel of the offline reward: 2 s after it is started a board with a chest, the
// text of string 89 and the amount scales in over a mask and the battle stands still; its button
// ("battle.offline.collect") resumes the battle and hands the amount to `pay`.
class OfflineRewardPanel : public GameLayerBase, public InspectableWindow {
public:
    static constexpr int kTag = 45;
    static OfflineRewardPanel* play(GameScene* scene, unsigned amount, std::function<void()> pay);
    // Pays the offline reward for the stored offline span on the battle (entering it, and back from
    // the background): the panel, then a coin drop from the screen's centre that credits the wallet
    // as it lands. The span is paid once.
    static void putOut(GameScene* scene);
    bool init(GameScene* scene, unsigned amount, std::function<void()> pay);

    void collect();
    unsigned getAmount() const { return amount_; }

    std::string inspectClass() const override { return "OfflineRewardPanel"; }
    std::vector<std::string> inspectTexts() const override;

    OfflineRewardPanel() = default;

private:
    using GameLayerBase::init;
    void appear();

    GameScene* scene_ = nullptr;
    unsigned amount_ = 0;
    std::function<void()> pay_;
    std::string text_;
    bool collected_ = false;
    bool shown_ = false;
};
