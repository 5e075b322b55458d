#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "minigame/MiniGameLayer.h"
#include "minigame/ScaleGameRules.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
class Ref;
class Sprite;
}  // namespace engine
class GameScene;
class GoldLabelBigLayer;
class GoldLabelLayer;
class RadioMenu;

// The scale game: a double-or-nothing card bet over the paused battle. The stake doubles on a
// right guess of "small" (cards 1 to 6, "scale.small") or "big" (8 to 13, "scale.big"), 7 is a
// draw, a wrong guess loses it all. Six won stars, the close button ("scale.close") or 8 s without
// a bet and the count-down take the stake.
//
// Each battle builds one, hidden; every opening (AddScaleLayer) starts it again from
// BeginScaleGame with the new stake. The stake reaches the wallet once, when the result screen
// has gone; a battle torn down before that pays what is still on the table, once.
class ScaleGame : public MiniGameLayer {
public:
    static constexpr int kTag = 20001;
    static constexpr int kZOrder = 20000;
    static constexpr float kNoticeSeconds = 2.5f;
    static constexpr float kCardCycleSeconds = 0.1f;
    static constexpr float kMarqueeFrameSeconds = 0.3f;
    // The result screen: its title slides in, rests, the amount fades; then the game pays and goes.
    static constexpr float kResultTitleSeconds = 1.0f;
    static constexpr float kResultRestSeconds = 0.5f;
    static constexpr float kResultAmountSeconds = 1.0f;
    static constexpr float kResultFadeSeconds = 0.5f;

    // Item tags of the bet buttons.
    enum StakeItem { kItemBig = 1, kItemSmall = 2 };
    // The notice after a card: a win, a draw, a loss.
    enum NoticeID { kNoticeWin = 1, kNoticeDraw = 2, kNoticeLost = 3 };
    // The result screens: the stake taken or the stake lost.
    enum ResultID { kResultWin = 2, kResultLost = 3 };
    // Where an opening stands, for the state dump.
    enum class Phase { Hidden, Betting, Judging, Result, Leaving };

    // The hidden game of `scene`, its stake `amount` until an opening sets another.
    static ScaleGame* createScaleGame(GameScene* scene, int amount);
    // The game open on the running battle (it holds the battle's touches), or null.
    static ScaleGame* getOpen() { return dynamic_cast<ScaleGame*>(MiniGameLayer::getOpen()); }
    // The game on the screen, also while it slides out after its result, or null.
    static ScaleGame* getShown();

    bool initScaleGame(GameScene* scene, int amount);

    // The card of a bet: the game-logic generator mod 13, plus 1.
    static int drawCard();
    // Deals the cards of the following bets instead of drawCard (automation and tests); null puts
    // the draw back. Cards outside 1 to 13 are drawn as usual.
    static void setCardDealer(std::function<int()> dealer);
    void onExit() override;

    // Opens the hidden game with `amount` coins as its stake. False when it is shown already or
    // another mini game is open.
    bool AddScaleLayer(int amount);
    // Showing opens the game over the paused battle and starts it; hiding lets the battle have
    // its touches again.
    void setVisible(bool visible) override;

    GameScene* getpGameSence() const { return scene_; }
    void setpGameSence(GameScene* scene) { scene_ = scene; }
    int getGolds() const { return static_cast<int>(rules_.getGolds()); }
    void setGolds(int golds) { rules_.setGolds(golds > 0 ? static_cast<unsigned>(golds) : 0u); }
    int getLostGolds() const { return static_cast<int>(rules_.getLostGolds()); }
    int getStakes() const { return rules_.getStakes(); }
    int getPockerNum() const { return rules_.getPockerNum(); }

    void BeginScaleGame();
    void StakesSelectCallBack(engine::Ref* sender);
    // Bets on `side` as its button does (for bots).
    void chooseSide(ScaleGameRules::Side side);
    void closeScaleGameCallBack();
    void normalUpdate(float dt);
    void pokerChangeUpdate(float dt);
    void playPokerStopAnimate(int card);
    void actioncallback();
    void PlayNoticeEffect(NoticeID notice);
    void PlayGoldCountEffect();
    void PlayStartFlyEffect();
    void ResetAll();
    void createPokerResultAnimate(ResultID result);
    void WinresultActionCallBack();
    void LostresultActionCallBack();
    void WinNoticeActionCallBack();
    void LostNoticeActionCallBack();
    // Counts down from `from` to 0, one `format` digit picture every `interval` seconds.
    void PlayScaleGameCountDownEffect(int from, float interval, const char* format);

    const ScaleGameRules& getRules() const { return rules_; }
    Phase getPhase() const;
    bool isBusy() const { return busy_; }
    int getLitStars() const;

    std::string inspectClass() const override { return "ScaleGame"; }
    std::vector<std::string> inspectTexts() const override;

    ScaleGame() = default;
    ~ScaleGame() override;

private:
    void buildLayout();
    void buildFrame(const engine::Vec2& centre);
    void buildStars(const engine::Vec2& centre);
    void buildBetButtons(const engine::Vec2& centre);
    void buildCards();
    engine::MenuItem* betButton(const char* normalFrame, const char* selectedFrame, const char* name,
                                int wordId, int itemTag);
    void setBetMenuEnabled(bool enabled);
    void lightSide(int side);
    void blinkBetButtons();
    void animateMarquee();
    void darkenMarquee();
    void restartCardCycle();
    void cancelCountDown();
    void removeNode(int tag);
    void closeResultScreen(bool won);
    void leaveBattleBack();
    void pay(unsigned amount);

    ScaleGameRules rules_;
    RadioMenu* betMenu_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::MenuItem* bigItem_ = nullptr;
    engine::MenuItem* smallItem_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
    GoldLabelLayer* stakeLabel_ = nullptr;
    GoldLabelBigLayer* bigLabel_ = nullptr;
    std::vector<engine::Node*> faces_;
    std::vector<engine::Sprite*> marquees_;
    std::array<engine::Vec2, ScaleGameRules::kMaxWins> starPlaces_{};
    std::array<bool, ScaleGameRules::kMaxWins> starLit_{};
    engine::Vec2 cardPlace_;
    int cycle_ = 0;
    unsigned loopSound_ = 0;
    float drawTimer_ = 0.0f;
    float drawDelay_ = 0.0f;
    bool stopped_ = true;
    bool busy_ = false;
    bool closing_ = false;
    bool resultShown_ = false;
    bool leaving_ = false;
    bool countdownShown_ = false;
    std::string resultText_;
};
