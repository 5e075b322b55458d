#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "minigame/LuckyWheelRules.h"
#include "minigame/MiniGameLayer.h"

namespace engine {
class Label;
class MenuItem;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine
class GameScene;

// The lucky wheel over the paused battle: twelve prizes on a wheel, free spins then crystal spins
// at a rising price, a coin pot with the level bonus, zombie positions upgraded after coin prizes.
// Closing ("wheel.close") pays the pot into the battle as a coin drop; tapping the wheel
// ("wheel.spin") spins. A spin that has started is always settled: going to the background only
// pauses it, and a battle torn down under the wheel credits the pot to the record.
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

    void clickStartMenu();
    void closeLuckywheelCallback();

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
    void updateSpinLabel();
    void updateCrystals();
    void updatePot();
    void startRotation(int index);
    void rotatoActionCallback();
    void createSelectOptionAnimate();
    void selectChangeOptionCallback();
    void jumpCoinActionCallback();
    void coinChangeActionCallback();
    void zombieChangeNoticeCallback();
    void zombieChangeCallback();
    void showNotice(int stringId, float seconds);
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
    std::vector<engine::Sprite*> pictures_;
    std::vector<int> changed_;
    std::string spinText_;
    std::string noticeText_;
    bool busy_ = false;  // the spin's animations run
    bool paid_ = false;
};
