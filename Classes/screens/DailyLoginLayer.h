#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "ui/WindowsA.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

// The seven-day login reward: seven cards, the days already collected stamped, today's card
// wiggling. Tapping it collects today's reward (coins on days 1, 4, 6 and 7 and every later day,
// one stored air-strike card on days 2, 3 and 5); the window then closes and pays. It has no close
// button: it closes only after the reward is collected.
//
// Automation names: "login.collect" (today's card), "login.day.N" (the other cards).
class DailyLoginLayer : public WindowsA {
public:
    static DailyLoginLayer* create(int dayCount, int actType, const engine::Vec2& point);
    ~DailyLoginLayer() override;
    bool init(int actType, const engine::Vec2& point) override;

    // One card; null when a picture cannot be made.
    engine::Node* getLoginMenuContentNode(int day, bool taken);
    void clickLoginMenu(engine::Ref* sender);
    void getLoginReward();
    // The coins of a coin day (200000 for any day outside 1 to 6).
    static int getReward(int day);
    static bool isCoinDay(int day);
    void closeWindow();
    void clickCloseWindowWithScaling(engine::Ref* sender) override;
    void callBackFunctionCloseWindow() override;

    static bool IsShow() { return m_bIsShowDailyLoginLayer; }
    static void setShow(bool shown) { m_bIsShowDailyLoginLayer = shown; }

    int getDayCount() const { return dayCount_; }
    std::string inspectClass() const override { return "DailyLoginLayer"; }
    std::vector<std::string> inspectTexts() const override;

private:
    using GameLayerBase::init;
    int todayCard() const { return dayCount_ < 7 ? dayCount_ : 7; }
    void pay();

    static bool m_bIsShowDailyLoginLayer;
    int dayCount_ = 0;
    std::vector<engine::RefPtr<engine::Menu>> cardMenus_;
    std::vector<engine::MenuItem*> cardItems_;
    std::vector<bool> taken_;
    // Per card: where its reward's label picture sits (card points from its centre), and the
    // scale that fits the received stamp into that place.
    struct StampSpot {
        engine::Vec2 offset;
        float scale = 1.0f;
    };
    std::vector<StampSpot> stampSpots_;
    bool collected_ = false;
    bool paid_ = false;
};
