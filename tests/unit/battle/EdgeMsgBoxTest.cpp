// The two edge boxes of the battle and their manager.
#include "BattleWorld.h"

#include "battle/EdgeMsgBoxManager.h"
#include "battle/GameSceneEdgeMsgBox.h"
#include "battle/GameWeaponEdgeMsgBox.h"

namespace battle_test {
namespace {

// Runs a real battle with chosen levels, crystals and multipliers and watches which edge box
// shows, in which state and for how long. The boxes follow the crystal balance frame by frame, and
// the manager picks one of them when both want to show. The unlock table and the lock position in
// GameConfigLoad outlive a battle, so tests that change them set them back.
class EdgeMsgBoxTest : public BattleWorld {};

TEST_F(EdgeMsgBoxTest, StateABoxHidesAfterFifteenSecondsUnlessCrystalsTurnItIntoStateB) {
    // The next weapon step (multiplier 2) needs level 1 and 5 crystals.
    storage()->setGlobalCurPlayerCrystals(2);
    GameScene* battle = enter(1, 1, 1000);
    ASSERT_NE(battle, nullptr);
    GameWeaponEdgeMsgBox* box = battle->getWeaponEdgeMsgBox();
    ASSERT_NE(box, nullptr);
    seconds(0.2f);
    ASSERT_TRUE(box->isBoxVisible());
    EXPECT_EQ(box->getState(), GameWeaponEdgeMsgBox::kStateA);
    seconds(14.0f);
    EXPECT_TRUE(box->isBoxVisible());
    // 16.7 s since entry, far enough past the 15 s for the hiding to finish.
    seconds(2.5f);
    EXPECT_FALSE(box->isBoxVisible());

    leave();
    storage()->setGlobalCurPlayerCrystals(2);
    battle = enter(1, 1, 1000);
    box = battle->getWeaponEdgeMsgBox();
    seconds(5.0f);
    // From 2 to 9 crystals passes the 5 needed while the box is still up.
    storage()->setGlobalCurPlayerCrystals(9);
    frame();
    EXPECT_EQ(box->getState(), GameWeaponEdgeMsgBox::kStateB);
    // 20 s since entry: a box still in state A would be gone by now.
    seconds(15.0f);
    EXPECT_TRUE(box->isBoxVisible());
    EXPECT_NE(findNamed(scene_.get(), "battle.edge.weapon"), nullptr);
    screenshot("battle-edge-box.png");
}

TEST_F(EdgeMsgBoxTest, StateBGoesFirstAndTheWeaponBoxBeforeTheSceneBoxAtEqualState) {
    // Level 5 with multiplier 2 open: the weapon box offers multiplier 5, the scene box scene 2
    // (20 crystals).
    struct Case {
        unsigned crystals;
        int weaponCrystals;
        int shown;
    };
    // A copy, because each case overwrites a price in the shared table.
    const auto steps = GameConfigLoad::getInstance()->ManiUnlockVec;
    // With the scene at 20 crystals: 5 pays for neither and 25 against 10 for both, so equal
    // states favour the weapon box; 25 against 30 pays for the scene only, 15 against 10 for the
    // weapon only.
    for (const Case& c :
         {Case{5, 10, EdgeMsgBoxManager::kWeaponBox}, Case{25, 10, EdgeMsgBoxManager::kWeaponBox},
          Case{25, 30, EdgeMsgBoxManager::kSceneBox}, Case{15, 10, EdgeMsgBoxManager::kWeaponBox}}) {
        GameConfigLoad::getInstance()->ManiUnlockVec = steps;
        GameConfigLoad::getInstance()->ManiUnlockVec[2].crystalPrice = c.weaponCrystals;
        GameConfigLoad::getInstance()->setCurLockWeaponPosition(0);
        storage()->setGlobalCurPlayerSceneUnlockWeaponMani(2);
        storage()->setGlobalCurPlayerCrystals(c.crystals);
        GameScene* battle = enter(1, 5, 1000);
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->getSceneEdgeMsgBox(), nullptr);
        seconds(0.2f);
        EXPECT_EQ(battle->getEdgeMsgBoxManager()->getCurrent(), c.shown)
            << c.crystals << " " << c.weaponCrystals << " w" << battle->getWeaponEdgeMsgBox()->getState()
            << battle->getWeaponEdgeMsgBox()->wantsToShow()
            << battle->getWeaponEdgeMsgBox()->getCrystalsNeeded() << " s"
            << battle->getSceneEdgeMsgBox()->getState() << battle->getSceneEdgeMsgBox()->wantsToShow()
            << battle->getSceneEdgeMsgBox()->getCrystalsNeeded() << " c"
            << storage()->getGlobalCurPlayerCrystals();
        leave();
    }
    GameConfigLoad::getInstance()->ManiUnlockVec = steps;
}

TEST_F(EdgeMsgBoxTest, ClosingTheWeaponWindowRefreshesTheWeaponWithoutTheLevelsFreeUnlock) {
    // Level 5's row opens scene 2 for free when the level is reached; closing the weapon window at
    // that level must not open (and stamp) it again.
    storage()->setGlobalCurPlayerSceneUnlockWeaponMani(2);
    GameScene* battle = enter(1, 5, 1000);
    ASSERT_NE(battle, nullptr);
    storage()->getGlobalBufferSceneUnlockTimePoint()[1] = 0;
    seconds(0.2f);
    battle->pauseForWindow(nullptr);
    CurrentMani = 1;
    battle->getEdgeMsgBoxManager()->weaponWindowClosed();
    EXPECT_FALSE(battle->isPausedForWindow());
    EXPECT_EQ(storage()->getGlobalBufferSceneUnlockTimePoint()[1], 0);
    // The weapon is refreshed: the highest multiplier that the level offers and the unlock track
    // has reached is chosen again.
    EXPECT_EQ(CurrentMani, 2u);
}

TEST_F(EdgeMsgBoxTest, NoBoxWhenEveryStepIsUnlocked) {
    const auto& steps = GameConfigLoad::getInstance()->ManiUnlockVec;
    ASSERT_FALSE(steps.empty());
    // With the last row's multiplier open there is no next step to offer, so no weapon box is
    // created.
    storage()->setGlobalCurPlayerSceneUnlockWeaponMani(static_cast<unsigned>(steps.back().mani));
    GameScene* battle = enter(1, 8, 1000);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getWeaponEdgeMsgBox(), nullptr);
    // The position stops at the last row and does not run past the table.
    EXPECT_EQ(GameConfigLoad::getInstance()->getCurLockWeaponPosition(), static_cast<int>(steps.size()) - 1);
    GameConfigLoad::getInstance()->setCurLockWeaponPosition(0);
}

}  // namespace
}  // namespace battle_test
