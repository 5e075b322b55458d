#pragma once

#include <string>
#include <vector>

#include "minigame/MiniGameLayer.h"
#include "minigame/ScaleGameRules.h"

namespace engine {
class MenuItem;
class Node;
class Sprite;
}  // namespace engine
class GameScene;

// The scale game over the paused battle: the stake doubles on a right guess of "small" (cards 1
// to 6, "scale.small") or "big" (8 to 13, "scale.big"), 7 is a draw, a wrong guess loses it all.
// Six won stars, the close button ("scale.close") or 8 s without a bet and the count-down take
// the stake. The stake is paid into the record the moment it is taken (the result screen only
// shows it), so neither the background nor a battle torn down under the game loses or doubles it.
class ScaleGame : public MiniGameLayer {
public:
    static constexpr int kTag = 20001;
    static constexpr int kZOrder = 20000;
    static constexpr float kNoticeSeconds = 2.5f;

    static ScaleGame* createScaleGame(GameScene* scene, int amount);
    static ScaleGame* getOpen() { return dynamic_cast<ScaleGame*>(MiniGameLayer::getOpen()); }

    bool initScaleGame(GameScene* scene, int amount);
    void onExit() override;

    void StakesSelectCallBack(ScaleGameRules::Side side);
    void closeScaleGameCallBack();
    void normalUpdate(float dt);

    const ScaleGameRules& getRules() const { return rules_; }
    bool isBusy() const { return busy_; }
    bool isFinished() const { return finished_; }

    std::string inspectClass() const override { return "ScaleGame"; }
    std::vector<std::string> inspectTexts() const override;

    ScaleGame() = default;

private:
    void buildLayout();
    engine::Node* createPoker(int card);
    void pokerChangeUpdate(float dt);
    void PlayNoticeEffect(ScaleGameRules::Result result);
    void PlayGoldCountEffect();
    void PlayStartFlyEffect();
    void ResetAll();
    void createPokerResultAnimate(bool win, unsigned amount);
    void finish();
    void setMenusEnabled(bool enabled);
    void showCountDown();
    void pay(unsigned amount);

    ScaleGameRules rules_;
    engine::Node* board_ = nullptr;
    engine::Node* stakeLabel_ = nullptr;
    engine::Node* shownCard_ = nullptr;
    engine::Node* notice_ = nullptr;
    engine::MenuItem* bigItem_ = nullptr;
    engine::MenuItem* smallItem_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
    std::vector<engine::Node*> faces_;
    std::vector<engine::Sprite*> stars_;
    engine::Vec2 cardPlace_;
    int cycle_ = 0;
    unsigned loopSound_ = 0;
    bool busy_ = false;
    bool closing_ = false;
    bool finished_ = false;
    bool countDownShown_ = false;
    std::string resultText_;
};
