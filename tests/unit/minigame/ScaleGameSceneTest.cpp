// The scale game on a real battle: one game built hidden with the battle and shown by its openings;
// its screen by tag; the digit labels of its stake.
#include "unit/battle/BattleWorld.h"

#include "engine/draw/LabelBMFont.h"
#include "minigame/GoldLabelBigLayer.h"
#include "minigame/GoldLabelLayer.h"
#include "minigame/MiniGames.h"
#include "minigame/PokerSprite.h"
#include "minigame/ScaleGame.h"
#include "ui/RadioMenu.h"

namespace battle_test {
namespace {

class ScaleGameSceneTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        MiniGames::install();
    }
    static ScaleGame* gameOf(GameScene* battle) {
        return dynamic_cast<ScaleGame*>(battle->getChildByTag(ScaleGame::kTag));
    }
};

TEST_F(ScaleGameSceneTest, EachBattleBuildsOneHiddenGameThatItsOpeningsShow) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    ScaleGame* game = gameOf(battle);
    ASSERT_NE(game, nullptr) << "the battle built no scale game";
    EXPECT_EQ(game->getZOrder(), ScaleGame::kZOrder);
    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(ScaleGame::getOpen(), nullptr);
    EXPECT_FALSE(battle->isPausedForWindow());

    battle->AddScaleLayer(300);
    frame();
    EXPECT_EQ(gameOf(battle), game) << "an opening built a second game";
    EXPECT_EQ(ScaleGame::getOpen(), game);
    EXPECT_TRUE(battle->isPausedForWindow());
    EXPECT_EQ(game->getGolds(), 300);
    EXPECT_FALSE(game->AddScaleLayer(10)) << "opened again while shown";
    EXPECT_EQ(game->getGolds(), 300);

    game->closeScaleGameCallBack();
    seconds(4.5f);
    EXPECT_FALSE(game->isVisible());
    EXPECT_FALSE(battle->isPausedForWindow());
    EXPECT_EQ(coins(), 50300u);
    // The next opening starts afresh with its own stake.
    ASSERT_TRUE(game->AddScaleLayer(40));
    EXPECT_EQ(game->getRules().getWins(), 0);
    EXPECT_FALSE(game->getRules().isPaid());
    EXPECT_EQ(game->getGolds(), 40);

    leave();
    GameScene* next = enter(1, 12, 50000);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(gameOf(next), nullptr) << "the next battle built no game of its own";
    EXPECT_FALSE(gameOf(next)->isVisible());
}

TEST_F(ScaleGameSceneTest, TheScreenHoldsItsPiecesByTag) {
    GameScene* battle = enter(1, 12, 50000);
    ASSERT_NE(battle, nullptr);
    ScaleGame* game = gameOf(battle);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->AddScaleLayer(250));
    frame();
    screenshot("scale-game.png");
    for (int tag : {5, 6, 8, 9, 11, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28})
        EXPECT_NE(game->getChildByTag(tag), nullptr) << "no piece with tag " << tag;
    EXPECT_NE(dynamic_cast<RadioMenu*>(game->getChildByTag(9)), nullptr) << "the bets are no radio menu";
    EXPECT_FALSE(game->getChildByTag(5)->isVisible()) << "the big label shows";
    // The big side is chosen at first: its highlight is lit, the small one's is not.
    EXPECT_TRUE(game->getChildByTag(20)->isVisible());
    EXPECT_FALSE(game->getChildByTag(19)->isVisible());
    EXPECT_TRUE(game->getChildByTag(21)->isVisible());
    EXPECT_TRUE(game->getChildByTag(22)->isVisible());
    EXPECT_FLOAT_EQ(game->getChildByTag(27)->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(game->getChildByTag(28)->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(game->getChildByTag(23)->getRotation(), 0.0f);
    auto* stake = dynamic_cast<GoldLabelLayer*>(game->getChildByTag(11));
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(stake->getNumber(), 250);
    EXPECT_EQ(game->getChildByTag(12), nullptr) << "a card is shown before a bet";
    const std::vector<std::string> texts = game->inspectTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], GameStringManager::getInstance()->getStringByID(67));
    for (const std::string& text : texts) EXPECT_FALSE(text.empty());
}

TEST_F(ScaleGameSceneTest, DigitLabelsShowOneTaggedPicturePerDigit) {
    const struct {
        int number;
        int digits;
    } cases[] = {{0, 1}, {7, 1}, {640, 3}, {123456, 6}, {-5, 1}};
    for (const auto& c : cases) {
        GoldLabelLayer* small = GoldLabelLayer::create(1);
        GoldLabelBigLayer* big = GoldLabelBigLayer::create(1);
        ASSERT_NE(small, nullptr);
        ASSERT_NE(big, nullptr);
        for (GoldLabelLayer* label : {small, static_cast<GoldLabelLayer*>(big)}) {
            label->SetNumber(c.number);
            EXPECT_EQ(static_cast<int>(label->getChildrenCount()), c.digits) << c.number;
            for (int i = 0; i < c.digits; ++i) EXPECT_NE(label->getChildByTag(i), nullptr) << c.number;
            EXPECT_EQ(label->getChildByTag(c.digits), nullptr) << c.number;
        }
        // The big digits stand taller than the stake's.
        EXPECT_GT(big->getContentSize().height * big->getScale(),
                  small->getContentSize().height * small->getScale());
    }
    EXPECT_EQ(PokerSprite::create(0), nullptr);
    EXPECT_EQ(PokerSprite::create(14), nullptr);
    PokerSprite* card = PokerSprite::create(13);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getChildrenCount(), 3u) << "the zombie and the two corner indexes";
}

}  // namespace
}  // namespace battle_test
