#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "minigame/CurrentOption.h"
#include "minigame/LuckyWheelRules.h"
#include "minigame/MiniGameLayer.h"

namespace engine {
class Event;
class Label;
class Touch;
class MenuItem;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine
class GameScene;

// The lucky wheel over the paused battle: twelve prizes on a wheel, free spins then crystal spins
// at a rising price, a coin pot with the level bonus, zombie positions upgraded after coin prizes.
// Closing ("wheel.close") pays the pot into the battle as a coin drop; tapping the wheel
// ("wheel.spin") spins: the finger going down lights the wheel (or says the crystals fall short),
// lifting it starts the spin. A spin that has started is always settled: closing during it, going
// to the background or a battle torn down under the wheel keep the prize.
class Luckywheel : public MiniGameLayer {
public:
    static constexpr int kTag = 20000;
    static constexpr int kZOrder = 20000;
    static constexpr float kSpinSeconds = 5.0f;

    static Luckywheel* createLuckywheel(GameScene* scene);
    // The wheel open on the running battle, or null.
    static Luckywheel* getOpen() { return dynamic_cast<Luckywheel*>(MiniGameLayer::getOpen()); }

    bool initLuckwheelGame(GameScene* scene);

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void clickStartMenu();
    void closeLuckywheelCallback();
    // The stopped wheel's prize goes into the pot with the level bonus (and upgrades the zombie
    // positions after a coin prize).
    void countreward();
    // The spin label: the free spins left, or the price of the next spin.
    void updateFree();
    void updateConsumeCry(int price);
    // The crystal digits on the wheel and the battle's crystal display.
    void updateCurretnCry();

    // The prize positions as they stand: picture and what each pays now.
    std::vector<CurrentOption> getCurrentOpVec() const;
    // Replaces the positions' pictures and payouts (one entry per position, else ignored).
    void setCurrentOpVec(const std::vector<CurrentOption>& options);

    // A touch went down on the wheel and its lifting may start a spin.
    bool isPressed() const { return pressed; }
    // The notice of too few crystals is on the wheel.
    bool isNoticeShown() const { return noticeShown; }

    const LuckyWheelRules& getRules() const { return *rules_; }
    bool isSpinning() const { return rules_->isSpinning() || busy_; }
    bool isClosed() const { return rules_->isClosed(); }

    std::string inspectClass() const override { return "Luckywheel"; }
    std::vector<std::string> inspectTexts() const override;

    Luckywheel() = default;

private:
    void buildBoard();
    void buildWheel();
    void buildOptionPictures();
    engine::Sprite* optionPicture(int index);
    void showSpinLabel(const std::string& text, bool withCrystal);
    void updatePot();
    bool touchOnWheel(engine::Touch* touch) const;
    void lightWheel(bool on);
    void prepareSpin();
    void startRotation(int index);
    void rotatoActionCallback();
    void createSelectOptionAnimate();
    void selectChangeOptionCallback();
    void jumpCoinActionCallback();
    void coinChangeActionCallback();
    void zombieChangeNoticeCallback();
    void zombieChangeCallback();
    void getNothingNoticeCallback();
    // A text box over the wheel for `seconds`, then `then` (if any); one at a time.
    bool showNotice(int stringId, float seconds, std::function<void()> then = {});
    unsigned playerLevel() const;
    void payIntoRecord(unsigned pot);

    std::unique_ptr<LuckyWheelRules> rules_;
    engine::Node* board_ = nullptr;
    engine::Sprite* wheel_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    engine::MenuItemSprite* spinItem_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
    engine::Node* spinLabel_ = nullptr;
    engine::Node* crystalDigits_ = nullptr;
    engine::Node* potDigits_ = nullptr;
    engine::Node* notice_ = nullptr;
    std::vector<CurrentOption> currentOptions_;
    std::vector<int> changed_;
    int settledStep_ = 1;  // the upgrade step the last prize met
    std::string spinText_;
    bool busy_ = false;  // the spin's animations run
    bool paid_ = false;
    bool pressed = false;
    bool noticeShown = false;
    bool touchesOn_ = true;
};
