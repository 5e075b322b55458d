// One mini game per battle scene, in a real battle: whichever comes first, a clown's lucky wheel or
// a reward box's scale game, the other one is not offered any more in that battle; the next battle
// offers one again.
#include "BattleWorld.h"

namespace battle_test {
namespace {

class MiniGameOnceSceneTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        BattleHooks::setMiniGameOpener([this](BattleHooks::MiniGame game, GameScene*, unsigned amount) {
            opened.push_back({game, amount});
            return true;
        });
    }
    void TearDown() override {
        BattleHooks::setMiniGameOpener(nullptr);
        BattleWorld::TearDown();
    }

    // A clown caught by a bullet (its own reward box is off, so only its wheel can open).
    static void catchClown(GameScene* battle) {
        engine::RefPtr<Zombie> clown(battle->addZombieAt(Zombie_Type_Clown, engine::Vec2(500, 330), 0));
        seconds(1.4f);  // risen
        clown->showCaught(Weapon_Type_Pea, 1.0f, 1);
    }
    // A reward box for a car kill, the kind that offers the scale game.
    static void carRewardBox(GameScene* battle) {
        battle->openRewardBox(3000, 1, Zombie_Type_Car, Weapon_Type_Pea, 0);
    }

    std::vector<std::pair<BattleHooks::MiniGame, unsigned>> opened;
};

TEST_F(MiniGameOnceSceneTest, WhicheverComesFirstTheOtherIsNotOfferedInThatBattle) {
    struct Case {
        const char* name;
        void (*first)(GameScene*);
        void (*second)(GameScene*);
        BattleHooks::MiniGame game;
        unsigned amount;
    } cases[] = {
        {"the clown's wheel first", catchClown, carRewardBox, BattleHooks::kLuckyWheel, 0},
        {"the reward box's scale game first", carRewardBox, catchClown, BattleHooks::kScaleGame, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        GameScene* battle = enter(1, 12, 50000);
        ASSERT_NE(battle, nullptr);
        EXPECT_FALSE(battle->isMiniGameOffered());
        c.first(battle);
        seconds(6.0f);  // the box (2.2 s) and the swipe-in (about 3 s)
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, c.game);
        EXPECT_EQ(opened[0].second, c.amount);
        EXPECT_TRUE(battle->isMiniGameOffered());
        c.second(battle);
        c.first(battle);
        seconds(6.0f);
        EXPECT_EQ(opened.size(), 1u) << "a second mini game in the same battle";
        leave();
    }
    // A new battle scene may offer one again.
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->isMiniGameOffered());
}

}  // namespace
}  // namespace battle_test
