#include "engine/controls/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/MenuItemImage.h"
#include "engine/controls/MenuItemLabel.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Director.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "support/EngineSingletons.h"

using namespace engine;

namespace {

// An empty node with a size is enough here, since the tests look at the touch area and at
// visibility, not at pixels.
Node* box(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngineSingletons();
        director_ = Director::getInstance();
        director_->setDesignResolutionSize(1024, 768);
        // Two 100 x 50 buttons: A centred at screen (462, 384), B at (562, 384).
        a_ = MenuItemSprite::create(box(100, 50), box(100, 50), box(100, 50),
                                    [this](Ref*) { fired_.push_back("A"); });
        b_ = MenuItemSprite::create(box(100, 50), box(100, 50), [this](Ref*) { fired_.push_back("B"); });
        a_->setPosition(Vec2(-50, 0));
        b_->setPosition(Vec2(50, 0));
        menu_ = Menu::create(a_, b_, nullptr);
        scene_ = Scene::create();
        scene_->addChild(menu_);
        director_->runWithScene(scene_.get());
        director_->mainLoop(Director::FIXED_STEP);
    }
    void TearDown() override {
        scene_ = nullptr;
        testsupport::resetEngineSingletons();
    }

    // Replays steps as finger 1: 'd' is down, 'm' move, 'u' up and 'c' cancel. No frame runs
    // between steps, and a script may stop while the finger is still down, to be finished by a
    // later call.
    void touch(const std::vector<std::pair<char, Vec2>>& steps) {
        auto* dispatcher = director_->getTouchDispatcher();
        for (const auto& [kind, at] : steps) {
            if (kind == 'd') dispatcher->touchBegan(1, at);
            if (kind == 'm') dispatcher->touchMoved(1, at);
            if (kind == 'u') dispatcher->touchEnded(1, at);
            if (kind == 'c') dispatcher->touchesCancelled({1}, {at});
        }
    }

    Director* director_ = nullptr;
    RefPtr<Scene> scene_;
    Menu* menu_ = nullptr;
    MenuItemSprite* a_ = nullptr;
    MenuItemSprite* b_ = nullptr;
    std::vector<std::string> fired_;
};

TEST_F(MenuTest, ItemsFireOnlyWhenReleasedInside) {
    // Button A covers x 412..512 and y 359..409, so edgeOfA lies one point inside its lower left
    // corner.
    const Vec2 onA(462, 384), onB(562, 384), outside(200, 100), edgeOfA(413, 360);
    struct Case {
        const char* what;
        std::vector<std::pair<char, Vec2>> steps;
        std::vector<std::string> fired;
    } cases[] = {
        {"tap", {{'d', onA}, {'u', onA}}, {"A"}},
        {"tap at the edge", {{'d', edgeOfA}, {'u', edgeOfA}}, {"A"}},
        {"slide off and release outside", {{'d', onA}, {'m', outside}, {'u', outside}}, {}},
        {"slide off and back", {{'d', onA}, {'m', outside}, {'m', onA}, {'u', onA}}, {"A"}},
        {"slide onto the other item", {{'d', onA}, {'m', onB}, {'u', onB}}, {"B"}},
        {"press outside, release inside", {{'d', outside}, {'m', onA}, {'u', onA}}, {}},
        {"cancelled", {{'d', onA}, {'c', onA}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one menu, so what the previous case fired has to be dropped first.
        fired_.clear();
        touch(c.steps);
        EXPECT_EQ(fired_, c.fired);
        // However the touch ended, the menu must be ready for the next one; a state left over here
        // would also upset the cases that follow.
        EXPECT_EQ(menu_->getState(), Menu::State::Waiting);
        EXPECT_FALSE(a_->isSelected());
    }
}

TEST_F(MenuTest, PressedItemShowsItsSelectedImageAndDisabledItemsIgnoreTouches) {
    const Vec2 onA(462, 384);
    // The finger stays down so that the pressed look can be checked; the next call releases it.
    touch({{'d', onA}});
    EXPECT_TRUE(a_->isSelected());
    EXPECT_TRUE(a_->getSelectedImage()->isVisible());
    EXPECT_FALSE(a_->getNormalImage()->isVisible());
    touch({{'u', onA}});
    EXPECT_TRUE(a_->getNormalImage()->isVisible());
    EXPECT_FALSE(a_->getSelectedImage()->isVisible());

    fired_.clear();
    // Three ways to block the item are tried in turn: the item disabled, the menu hidden, the menu
    // disabled. Each is undone before the next, so that only one is in force during each tap, and
    // fired_ is checked once after all three.
    a_->setEnabled(false);
    EXPECT_TRUE(a_->getDisabledImage()->isVisible());
    EXPECT_FALSE(a_->getNormalImage()->isVisible());
    touch({{'d', onA}, {'u', onA}});
    a_->setEnabled(true);
    menu_->setVisible(false);
    touch({{'d', onA}, {'u', onA}});
    menu_->setVisible(true);
    menu_->setEnabled(false);
    touch({{'d', onA}, {'u', onA}});
    EXPECT_TRUE(fired_.empty());
}

TEST_F(MenuTest, MenusTakeTouchesBeforeOrdinaryLayersAndSwallowThem) {
    struct Catcher : Layer {
        int began = 0;
        bool ccTouchBegan(Touch*, Event*) override {
            ++began;
            // Returning true claims the touch, so began would count any touch that got past the
            // menu.
            return true;
        }
    };
    RefPtr<Catcher> catcher(new Catcher());
    catcher->release();
    // The catcher is registered after the menu, at priority 0, yet the menu must still be asked
    // first.
    director_->getTouchDispatcher()->addTargetedDelegate(catcher.get(), 0, true);
    touch({{'d', Vec2(462, 384)}, {'u', Vec2(462, 384)}});
    EXPECT_EQ(fired_, std::vector<std::string>{"A"});
    EXPECT_EQ(catcher->began, 0);
    touch({{'d', Vec2(10, 10)}, {'u', Vec2(10, 10)}});  // no item there: the layer gets it
    EXPECT_EQ(catcher->began, 1);
    // The catcher belongs to this test alone, so it is taken off the shared dispatcher before the
    // test ends.
    director_->getTouchDispatcher()->removeDelegate(catcher.get());
}

TEST_F(MenuTest, LabelItemsZoomWhilePressedAndRestoreTheirScale) {
    Node* label = box(80, 20);
    int fired = 0;
    MenuItemLabel* item = MenuItemLabel::create(label, [&](Ref*) { ++fired; });
    item->setPosition(Vec2(0, -200));
    menu_->addChild(item);
    // The item's place on screen: the menu's centre (512, 384) plus (0, -200).
    const Vec2 onItem(512, 184);
    touch({{'d', onItem}});
    // The zoom is animated, so frames have to run before the scale reaches 1.2.
    for (int i = 0; i < 12; ++i) director_->mainLoop(Director::FIXED_STEP);
    EXPECT_NEAR(item->getScale(), 1.2f, 1e-4f);
    touch({{'u', onItem}});
    EXPECT_EQ(fired, 1);
    // No frame has run since the release, so the scale is put back at once and exactly, not by an
    // animation.
    EXPECT_EQ(item->getScale(), 1.0f);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B::WHITE);
}

TEST_F(MenuTest, ImageItemsWithoutTheirNormalPictureAreNotMade) {
    // Must exist before the failing calls, so that it catches what they log.
    engine::LogCapture logs;
    EXPECT_EQ(MenuItemImage::create("UIElement/missing.png", "UIElement/missing_s.png"), nullptr);
    EXPECT_EQ(MenuItemImage::createWithFrameNames("missing.png", "", "", nullptr), nullptr);
    EXPECT_TRUE(logs.contains("[MenuItemImage]"));
    // Only the two buttons from the fixture; the failed items added nothing.
    EXPECT_EQ(menu_->getChildrenCount(), 2u);
    menu_->addChild(Node::create());  // not a menu item: refused
    EXPECT_EQ(menu_->getChildrenCount(), 2u);
}

}  // namespace
