#pragma once

#include "engine/core/Types.h"
#include "ui/WindowsA.h"

namespace engine {
class MenuItem;
}
class ourBannerLayer;

// The main menu's window: the logo, the pulsing start button, the large free-coins button, the
// five small buttons (the achievements, the daily board, contact, news, settings) and the promotional banner.
// The banner and the free-coins button follow the server's switches 0 and 2. It covers the design screen and
// uses no frame builder; as every window it is modal, so the windows it opens sit above it.
class MainWindow : public WindowsA {
public:
    // Children by tag.
    static constexpr int kTagLogo = 1;
    static constexpr int kTagStartMenu = 2;
    static constexpr int kTagLargeMenu = 3;
    static constexpr int kTagSmallMenu = 4;
    static constexpr int kTagBanner = 5;
    // Items by tag inside their menus.
    static constexpr int kTagStartItem = 2;
    static constexpr int kTagFreeCoinsItem = 6;
    // The start button pulses once at once and then every this many seconds.
    static constexpr float kPulsePeriod = 30.0f;
    // Where the buttons' windows go on the main window's parent.
    static constexpr int kSideWindowZOrder = 10;

    static MainWindow* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;

    void update(float dt) override;
    void reload() override;

    // One pulse of the start button: c (15 to 20) times up to 1.2 and back, 30 s in all.
    void gameStartMenuEffect(float dt);

    void clickSelectGameScene();
    void clickFreeCoins();
    void clickAchievements();
    void clickDailyBoard();
    void clickContactCS();
    void clickNewsCenter();
    void clickGameSettings();

    engine::MenuItem* getStartItem() const { return startItem_; }
    engine::MenuItem* getFreeCoinsItem() const { return freeCoinsItem_; }
    ourBannerLayer* getBanner() const { return banner_; }

    std::string inspectClass() const override { return "MainWindow"; }

private:
    friend engine::Ref;
    using GameLayerBase::init;
    void addLogo();
    void addStartButton();
    void addLargeButtons();
    void addSmallButtons();
    void addBanner();
    // The parent layer the buttons' windows open on (the main scene), or this window.
    engine::Node* windowParent();
    void openSideWindow(WindowsA* window);

    engine::MenuItem* startItem_ = nullptr;
    engine::MenuItem* freeCoinsItem_ = nullptr;
    ourBannerLayer* banner_ = nullptr;  // weak: a child
};
