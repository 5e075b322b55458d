// The level bar in a running battle: thresholds, the last level, the level-4 notice.
#include "BattleWorld.h"

#include "battle/PlayerLevel.h"
#include "battle/UnlockNormalSkillNoticeSprite.h"

namespace battle_test {
namespace {

// Sets the stored experience close to or below a threshold, fires a shot or calls the check
// itself, and reads the level, the bar and the notices. A paid shot adds its price to the
// experience, so one point short of the threshold is enough for one tap to raise the level.
class PlayerLevelTest : public BattleWorld {};

int noticesOn(engine::Node* battle) {
    int count = 0;
    // The cast also matches derived classes, so any kind of unlock notice among the direct
    // children counts.
    for (engine::Node* child : battle->getChildren())
        count += dynamic_cast<UnlockNoticeSprite*>(child) != nullptr;
    return count;
}

TEST_F(PlayerLevelTest, ExperienceBelowTheThresholdOnlyMovesTheBar) {
    storage()->setGlobalCurPlayerExp(90);
    GameScene* battle = enter(1, 1, 1000);  // threshold 110, shot price 2 x 2
    ASSERT_NE(battle, nullptr);
    // Called without a shot, so the experience stays at exactly 90.
    battle->getPlayerLevel()->PlayerUpdateCheck();
    EXPECT_FLOAT_EQ(battle->getPlayerLevel()->getSlider()->getValue(), 90.0f);
    EXPECT_EQ(storage()->getGlobalCurPlayerLevel(), 1u);
}

TEST_F(PlayerLevelTest, AtTheLastLevelTheBarSaysMaxAndExperienceKeepsGrowing) {
    // One row for each level, so the size is the last level.
    const unsigned last = static_cast<unsigned>(GameConfigLoad::getInstance()->LevelVec.size());
    GameScene* battle = enter(1, last, 100000);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getPlayerLevel()->getLevelText(), "LV.MAX");
    const unsigned before = storage()->getGloabalCurPlayerExp();
    tap(engine::Vec2(512, 450));
    EXPECT_GT(storage()->getGloabalCurPlayerExp(), before);
    EXPECT_EQ(storage()->getGlobalCurPlayerLevel(), last);
    EXPECT_FALSE(battle->isLevelUpRunning());
}

TEST_F(PlayerLevelTest, OnlyLeavingLevelFourShowsTheNormalSkillNoticeAndSwitchesTheSkillsOn) {
    for (unsigned level : {3u, 4u}) {
        storage()->setGlobalCurPlayerExp(
            static_cast<unsigned>(PlayerLevel::getUpdateExp(static_cast<int>(level))) - 1);
        GameScene* battle = enter(1, level, 100000);
        ASSERT_NE(battle, nullptr);
        EXPECT_FALSE(battle->areNormalSkillsEnabled()) << level;
        tap(engine::Vec2(512, 450));
        EXPECT_EQ(battle->areNormalSkillsEnabled(), level == 4) << level;
        ASSERT_EQ(storage()->getGlobalCurPlayerLevel(), level + 1);
        auto normalSkillNotices = [battle] {
            int count = 0;
            for (engine::Node* child : battle->getChildren())
                count += dynamic_cast<UnlockNormalSkillNoticeSprite*>(child) != nullptr;
            return count;
        };
        EXPECT_EQ(normalSkillNotices(), 0) << "the notice waits for the level-up banner to go";
        seconds(1.8f);
        EXPECT_EQ(normalSkillNotices(), level == 4 ? 1 : 0) << level;
        seconds(4.0f);
        EXPECT_EQ(noticesOn(battle), 0) << "notices remove themselves";
        leave();
    }
}

TEST_F(PlayerLevelTest, ALevelWithoutARowHasThresholdAndRewardsZero) {
    EXPECT_EQ(PlayerLevel::getUpdateExp(5000), 0);
    EXPECT_EQ(PlayerLevel::getUpdateCoinReward(5000), 0);
    EXPECT_EQ(PlayerLevel::getUpdateCrystalReward(5000), 0);
    // A level with a row, to show that 0 is not the answer for every level.
    EXPECT_EQ(PlayerLevel::getUpdateExp(1), 110);
}

}  // namespace
}  // namespace battle_test
