// The statistics window: its rows, its refresh and its close button.
#include "battle/GameDataCollectLayer.h"

#include <gtest/gtest.h>

#include "engine/controls/Menu.h"
#include "engine/controls/MenuItem.h"
#include "unit/zombie/ZombieTestSupport.h"

namespace {
using namespace zombie_test;

using GameDataCollectLayerTest = ZombieWorld;

// Builds the statistics window on a battle, changes the counters behind it and shows it again. The
// row texts are a snapshot: they are filled when the window is created and again by
// showGameDataCollectLayer(), so a change in between stays unseen until the next show.
TEST_F(GameDataCollectLayerTest, ShowsTheRunsCountersAndCloses) {
    // Set before create(), because row 2 is read below without a show in between.
    stats()->setStartGold(1000);
    engine::RefPtr<GameDataCollectLayer> window(GameDataCollectLayer::create());
    ASSERT_TRUE(window);
    window->setVisible(false);
    battle->addChild(window.get(), GameDataCollectLayer::kBattleZOrder);
    for (const auto& row : GameDataCollectLayer::kRows) {
        EXPECT_NE(window->getChildByTag(row.captionTag), nullptr) << row.captionTag;
        EXPECT_NE(window->getChildByTag(row.valueTag), nullptr) << row.valueTag;
    }
    EXPECT_EQ(window->valueText(2), "1000");
    EXPECT_EQ(window->valueText(17), stats()->getStartTimeText());

    // Changed while the window is hidden, so that the old text in row 7 can be told from a
    // refreshed one.
    stats()->setConsumeGold(40);
    stats()->setFireCount(8);
    walker(Zombie_Type_Child)->showCaught(Weapon_Type_Pea, 1.0f, 1);
    EXPECT_EQ(window->valueText(7), "0");  // only a show refreshes
    window->showGameDataCollectLayer();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->valueText(7), "40");
    EXPECT_EQ(window->valueText(9), "20");
    EXPECT_EQ(window->valueText(13), "8");
    EXPECT_EQ(window->valueText(15), "1");
    EXPECT_EQ(window->inspectClass(), "GameDataCollectLayer");

    auto* menu = dynamic_cast<engine::Menu*>(window->getChildByTag(GameDataCollectLayer::kCloseMenuTag));
    ASSERT_NE(menu, nullptr);
    auto* close = dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getName(), "stats.close");
    // Runs the item's callback without a touch. The RefPtr above keeps the window alive for the
    // check that follows.
    close->activate();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
