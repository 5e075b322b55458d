#include <gtest/gtest.h>

#include "engine/controls/ScrollView.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "zombies/LayoutAudit.h"

namespace {

using Item = LayoutAudit::Item;
using Kind = LayoutAudit::Kind;

const engine::Rect kScreen(0, 0, 1024, 768);

Item box(Kind kind, std::string node, engine::Rect rect, int owner = -1, std::string window = "Shop") {
    Item item;
    item.kind = kind;
    item.window = std::move(window);
    item.node = std::move(node);
    item.box = rect;
    item.owner = owner;
    return item;
}

// One of the screen's own controls (in no window).
Item hud(Kind kind, std::string node, engine::Rect rect) {
    Item item = box(kind, std::move(node), rect, -1, "battle");
    item.inHud = true;
    return item;
}

// A window that shares the screen with the HUD.
Item beside(std::string node, engine::Rect rect) {
    Item item = box(Kind::Window, node, rect, -1, node);
    item.besideHud = true;
    return item;
}

std::vector<std::string> described(const std::vector<LayoutAudit::Fault>& faults) {
    std::vector<std::string> lines;
    for (const auto& f : faults) {
        char by[32];
        std::snprintf(by, sizeof by, "%.1f", f.by);
        lines.push_back(f.window + ": " + f.node + " " + f.what + " by " + by);
    }
    return lines;
}

TEST(LayoutAudit, FindsEachKindOfFaultAndNothingInATidyLayout) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a label on its button",
         {box(Kind::Button, "shop.buy", {100, 100, 120, 40}),
          box(Kind::Text, "\"Buy\"", {120, 110, 60, 20}, 0)},
         {}},
        {"a label wider than its button",
         {box(Kind::Button, "contact.suggest", {100, 100, 80, 40}),
          box(Kind::Text, "\"Suggestions\"", {90, 110, 110, 20}, 0)},
         {"Shop: \"Suggestions\" text runs past its button contact.suggest by 20.0"}},
        {"two buttons on each other",
         {box(Kind::Button, "window.tab.1", {100, 100, 100, 40}),
          box(Kind::Button, "window.tab.2", {160, 100, 100, 40})},
         {"Shop: window.tab.1 button overlaps button window.tab.2 by 40.0"}},
        {"buttons that only touch, within rounding",
         {box(Kind::Button, "a", {100, 100, 100, 40}), box(Kind::Button, "b", {199, 100, 100, 40})},
         {}},
        {"a text on a button it does not belong to",
         {box(Kind::Button, "suggest", {400, 100, 200, 260}),
          box(Kind::Text, "\"Service hours\"", {230, 330, 600, 30})},
         {"Shop: suggest button overlaps text \"Service hours\" by 30.0"}},
        {"two texts on each other",
         {box(Kind::Text, "\"DAY 1\"", {10, 10, 60, 20}), box(Kind::Text, "\"1\"", {50, 15, 20, 30})},
         {"Shop: \"DAY 1\" text overlaps text \"1\" by 15.0"}},
        {"a shadow under its text",
         {box(Kind::Text, "\"Coins\"", {10, 10, 60, 20}), box(Kind::Text, "\"Coins\"", {12, 8, 60, 20})},
         {}},
        {"windows apart may cover each other",
         {box(Kind::Text, "\"Start\"", {10, 10, 60, 20}, -1, "MainWindow"),
          box(Kind::Text, "\"Not enough coins\"", {10, 10, 60, 20}, -1, "TransparentMsgBox")},
         {}},
        {"text off both sides of the screen",
         {box(Kind::Text, "\"Not enough coins!\"", {-30, 300, 1100, 30})},
         {"Shop: \"Not enough coins!\" text runs off the screen by 46.0"}},
        {"a button half off the screen",
         {box(Kind::Button, "battle.weapon.plus", {1000, 10, 60, 60})},
         {"Shop: battle.weapon.plus button runs off the screen by 36.0"}},
        // Pictures with words read like texts and keep off the other art of their cell.
        {"a picture with words on part of its cell's icon",
         {box(Kind::Button, "login.day.2", {100, 100, 140, 170}),
          box(Kind::Picture, "picture", {130, 170, 60, 80}, 0),
          box(Kind::Words, "picture value8Yuan.png", {110, 110, 110, 64}, 0)},
         {"Shop: picture value8Yuan.png picture with words overlaps a picture by 4.0"}},
        {"a picture with words on the card and the ribbon it is drawn on",
         {box(Kind::Button, "login.day.2", {100, 100, 140, 170}),
          box(Kind::Picture, "picture", {100, 100, 140, 170}, 0),
          box(Kind::Picture, "picture", {90, 240, 160, 40}, 0),
          box(Kind::Words, "picture ImageLabel_ExchangeCode.png", {110, 245, 120, 30}, 0)},
         {}},
        {"a picture with words on a text",
         {box(Kind::Words, "picture ImageLabel_CouldUnlock.png", {10, 40, 180, 40}),
          box(Kind::Text, "\"2\"", {170, 50, 20, 30})},
         {"Shop: picture ImageLabel_CouldUnlock.png picture with words overlaps text \"2\" by 20.0"}},
        // A box beside the HUD leaves the HUD's controls clear; a window over the HUD may cover them.
        {"an edge box over a skill button",
         {hud(Kind::Button, "battle.skill.1", {357, 690, 76, 76}),
          beside("GameWeaponEdgeMsgBox", {160, 600, 220, 162})},
         {"GameWeaponEdgeMsgBox: GameWeaponEdgeMsgBox window covers button battle.skill.1 by 23.0"}},
        {"a window over the HUD",
         {hud(Kind::Button, "battle.skill.1", {357, 690, 76, 76}),
          box(Kind::Window, "GameDataCollectLayer", {160, 600, 220, 162}, -1, "GameDataCollectLayer")},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(LayoutAudit::audit(c.items, kScreen)), c.faults) << c.name;
}

TEST(LayoutAudit, AViewMayCutARowOnlyWhereItCanScrollItIntoSight) {
    // A row of cards in a view from x 150 to 850: one cut at the left edge, one cut at the right
    // edge, one scrolled wholly out of sight (never a fault).
    std::vector<Item> items = {box(Kind::Window, "UnlockScenes", {100, 100, 800, 500}),
                               box(Kind::Button, "unlock.scene.1", {80, 200, 200, 300}, 0),
                               box(Kind::Text, "\"Scene 1\"", {90, 220, 180, 30}, 1),
                               box(Kind::Button, "unlock.scene.3", {780, 200, 200, 300}, 0),
                               box(Kind::Button, "unlock.scene.9", {1200, 200, 200, 300}, 0)};
    for (int i : {1, 2, 3, 4}) items[i].clip = engine::Rect(150, 120, 700, 460);
    const auto withSides = [&](LayoutAudit::Sides sides) {
        for (int i : {1, 2, 3, 4}) items[i].scrolls = sides;
        return described(LayoutAudit::audit(items, kScreen));
    };
    const std::string leftCard = "Shop: unlock.scene.1 button cut by its view by 70.0";
    const std::string leftText = "Shop: \"Scene 1\" text cut by its view by 60.0";
    const std::string rightCard = "Shop: unlock.scene.3 button cut by its view by 130.0";

    EXPECT_EQ(withSides({.left = true, .right = true}), std::vector<std::string>{}) << "scrolled part way";
    EXPECT_EQ(withSides({.right = true}), (std::vector<std::string>{leftCard, leftText}))
        << "at rest at its first card, the view cannot bring the cut one in";
    EXPECT_EQ(withSides({.left = true}), (std::vector<std::string>{rightCard})) << "at its last card";
    EXPECT_EQ(withSides({.bottom = true, .top = true}),
              (std::vector<std::string>{leftCard, leftText, rightCard}))
        << "a view that scrolls up and down cuts cards across";
}

// A 100-point wide view at x 100 over a 300-point strip of three 100-point cards, scrolled by 50:
// the first card is cut at the left, the second at the right.
TEST(LayoutAudit, AStripLeftAtRestBetweenItsEndsCutsItsCards) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::ScrollView* view = engine::ScrollView::create(engine::Size(100, 80));
    view->setDirection(engine::ScrollView::Direction::Horizontal);
    view->setPosition(engine::Vec2(100, 100));
    view->setContentSize(engine::Size(300, 80));
    for (int i = 0; i < 3; ++i) {
        engine::Node* card = engine::Node::create();
        card->setName("card." + std::to_string(i + 1));
        card->setContentSize(engine::Size(100, 80));
        card->setPosition(engine::Vec2(100.0f * i, 0));
        view->addChild(card);
    }
    root->addChild(view);
    const auto faultsAt = [&](float offset) {
        view->setContentOffset(engine::Vec2(offset, 0));
        return described(LayoutAudit::audit(LayoutAudit::collect(root.get(), "select"), kScreen));
    };

    EXPECT_EQ(faultsAt(0), std::vector<std::string>{})
        << "at its start the second card waits to be scrolled in";
    EXPECT_EQ(faultsAt(-200), std::vector<std::string>{}) << "at its end";
    EXPECT_EQ(faultsAt(-50), (std::vector<std::string>{"select: card.1 button cut by its view by 50.0",
                                                       "select: card.2 button cut by its view by 50.0"}));
}

TEST(LayoutAudit, TheRoundingAllowedGrowsWithThePointsPerDesignPoint) {
    const std::vector<Item> touching = {box(Kind::Button, "a", {100, 100, 100, 40}),
                                        box(Kind::Button, "b", {197.5f, 100, 100, 40})};
    EXPECT_EQ(LayoutAudit::audit(touching, kScreen).size(), 1u) << "2.5 points on the design frame";
    EXPECT_TRUE(LayoutAudit::audit(touching, engine::Rect(0, 0, 2048, 1536), 2).empty())
        << "1.25 design points on a frame twice its size";
}

TEST(LayoutAudit, TheReportNamesWindowNodeWhatAndBy) {
    const auto report =
        LayoutAudit::report({{"GameHelp", "window.tab.2", "button overlaps button window.tab.1", 40}});
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0], (nlohmann::json{{"window", "GameHelp"},
                                         {"node", "window.tab.2"},
                                         {"what", "button overlaps button window.tab.1"},
                                         {"by", 40.0}}));
}

}  // namespace
