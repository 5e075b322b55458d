// Windows: the four animations, the mask, removal the frame after closing, tabs, bad input.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "app/GameLayerBase.h"
#include "engine/controls/Menu.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/LogCapture.h"
#include "engine/draw/LabelTTF.h"
#include "ui/WindowsA.h"
#include "ui/WindowsAMaskLayerManager.h"

namespace {
engine::LabelTTF* text(const std::string& s) {
    return engine::LabelTTF::create(s, "Font/HanYiYaYa.TTF", 25);
}

class TestWindow : public WindowsA {
public:
    static TestWindow* create(int actType, const engine::Vec2& point, bool mask = false,
                              int kind = Kind_Normal) {
        return engine::createWith<TestWindow>([&](TestWindow& w) {
            w.maskWanted = mask;
            w.kind_ = kind;
            return w.init(actType, point);
        });
    }
    bool init(int actType, const engine::Vec2& point) override {
        if (!GameLayerBase::init()) return false;
        switch (kind_) {
            case Kind_Big:
                return windowsUniversalInitBig(actType, true, false, point);
            case Kind_New:
                return windowsUniversalInitNew(actType, true, true, text("New"), false, point);
            default:
                return windowsUniversalInitNormal(actType, true, true, text("Settings"), point, false);
        }
    }
    engine::Node* closeItem() const { return getChildByTag(kCloseMenuTag)->getChildren().front(); }
    int kind_ = Kind_Normal;
};
}  // namespace

class WindowsATest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // The counter is static and outlives a test. Without the reset, a window left open by one
        // test would shift the exact counts 1 and 0 that the sliding test expects.
        WindowsA::nMovingCount = 0;
        layer_ = GameLayerBase::create();
        scene_->addChild(layer_.get());
    }
    engine::RefPtr<GameLayerBase> layer_;
};

TEST_F(WindowsATest, EveryActTypeOpensAndClosesByItsButtonAndIsRemovedTheFrameAfter) {
    for (int act = 1; act <= 3; ++act) {
        engine::RefPtr<TestWindow> w = TestWindow::create(act, engine::Vec2(100, 100));
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->playAppearAction(act, layer_.get(), 100, engine::Vec2::ZERO));
        EXPECT_EQ(w->getTag(), 100);
        // The opening starts from scale 0 in the same call that adds the window, so no frame shows
        // it at full size first.
        EXPECT_FLOAT_EQ(w->getScale(), 0.0f);
        seconds(0.5f);
        EXPECT_FLOAT_EQ(w->getScale(), 1.0f) << act;
        // A window 738 wide on a screen 1024 wide rests at (1024 - 738) / 2 = 143, even though
        // this one was created at (100, 100): the animation decides the final place.
        EXPECT_NEAR(w->getPositionX(), (1024 - 738) / 2.0f, 0.01f) << act;
        EXPECT_NEAR(w->getRotation(), 0.0f, 0.01f) << act;
        EXPECT_TRUE(w->isModalRegistered());
        tapNode(w->closeItem());
        EXPECT_TRUE(w->isClosing()) << act;
        int frame = 0;
        // Steps one frame at a time to count how long the closing runs. The limit of 60 ends the
        // loop if the close request never comes, and the count check then fails. The class name is
        // needed because the local counter hides the fixture's frame().
        for (; frame < 60 && !w->isCloseRequested(); ++frame) UiTestScene::frame();
        EXPECT_EQ(frame, act == 2 ? 18 : 24) << "the closing animation's length";
        EXPECT_EQ(w->getParent(), layer_.get()) << "removed in the next frame, not at once";
        // The close request only marks the window. One more frame is what takes it off the layer
        // and ends its modal registration.
        frames(1);
        EXPECT_EQ(w->getParent(), nullptr) << act;
        EXPECT_FALSE(w->isModalRegistered());
    }
}

TEST_F(WindowsATest, MaskSitsDirectlyBelowTheWindowAndGoesWithIt) {
    engine::RefPtr<TestWindow> w = TestWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO, true);
    ASSERT_TRUE(w);
    // The order given here decides the mask's order too: 2210 for the window puts the mask at 2210
    // - 1 = 2209, above everything lower on the layer but under the window.
    w->playAppearAction(WindowsA::ActType_Scaling, layer_.get(), 2210, engine::Vec2::ZERO);
    // Held so the check after the close can look at it: the window lets go of its mask.
    engine::RefPtr<engine::Sprite> mask(w->getMaskSprite());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->getParent(), layer_.get());
    EXPECT_EQ(mask->getZOrder(), 2209);
    // Content width times scale is the width on screen, so this holds whatever the size of the
    // mask's image, as long as it is stretched to the full 1024.
    EXPECT_NEAR(mask->getContentSize().width * mask->getScaleX(), 1024, 0.01f);
    seconds(0.4f);
    w->closeWindow();
    seconds(0.5f);
    EXPECT_EQ(mask->getParent(), nullptr);
    // Zero children means that window and mask are both gone; a mask left behind would keep the
    // layer covered.
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_F(WindowsATest, CloseDuringTheOpeningAnimationAndTwoClosesInOneFrame) {
    engine::RefPtr<TestWindow> a = TestWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
    engine::RefPtr<TestWindow> b =
        TestWindow::create(WindowsA::ActType_ScalingAndRotating, engine::Vec2::ZERO);
    a->playAppearAction(WindowsA::ActType_Scaling, layer_.get(), 100, engine::Vec2::ZERO);
    b->playAppearAction(WindowsA::ActType_ScalingAndRotating, layer_.get(), 200, engine::Vec2::ZERO);
    // Three frames are far fewer than the opening needs, so both closes below interrupt a running
    // animation.
    frames(3);
    b->closeWindow();  // mid-opening
    a->closeWindow();
    a->closeWindow();  // a second close changes nothing
    seconds(0.5f);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    // Both windows end up removed exactly once: the interrupted openings do not bring them back,
    // and the repeated close of the first one does no harm.
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_F(WindowsATest, SlidingWindowMovesItsParentWindowAsideAndBack) {
    engine::RefPtr<TestWindow> parent = TestWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
    parent->playAppearAction(WindowsA::ActType_Scaling, layer_.get(), 100, engine::Vec2::ZERO);
    seconds(0.4f);
    // Taken after the opening has finished, so it is the resting place that the parent has to
    // return to.
    const float home = parent->getPositionX();
    engine::RefPtr<TestWindow> child = TestWindow::create(WindowsA::ActType_Moving, engine::Vec2::ZERO);
    // The opener passes the parent's offset so that the child ends centred on the screen.
    child->playAppearAction(WindowsA::ActType_Moving, parent.get(), 10, engine::Vec2(-home, 0));
    // The count rises when the slide is started, before any frame has run, and below it falls on
    // the tap itself, before the slide back has finished.
    EXPECT_EQ(WindowsA::nMovingCount, 1);
    seconds(0.8f);
    // The parent moves left by one screen width, from 143 to 143 - 1024 = -881. The child moves
    // with it as its child node, so it needs a local x of 1024 to appear at 143.
    EXPECT_NEAR(parent->getPositionX(), home - 1024, 0.5f);
    // The child, inside its parent, is now centred on the screen.
    EXPECT_NEAR(child->convertToWorldSpace(engine::Vec2::ZERO).x, (1024 - 738) / 2.0f, 0.5f);
    tapNode(child->closeItem());
    EXPECT_EQ(WindowsA::nMovingCount, 0);
    seconds(0.8f);
    EXPECT_EQ(child->getParent(), nullptr);
    // Closing the child also brings the parent back; without that the parent would stay off screen
    // at -881.
    EXPECT_NEAR(parent->getPositionX(), home, 0.5f);
}

TEST_F(WindowsATest, BigAndNewStyleWindowsBuild) {
    for (int kind : {WindowsA::Kind_Big, WindowsA::Kind_New}) {
        engine::RefPtr<TestWindow> w =
            TestWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO, false, kind);
        ASSERT_TRUE(w) << kind;
        EXPECT_EQ(w->getWindowKind(), kind);
        EXPECT_TRUE(w->getChildByTag(WindowsA::kCloseMenuTag));
    }
}

TEST_F(WindowsATest, TabsSelectWithinRangeOnly) {
    engine::RefPtr<TestWindow> w = TestWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
    int pressed = 0;
    // The last argument is the tag of the first tab, and the others count up from it: 700, 701,
    // 702. The tag check on tab 2 below relies on this.
    ASSERT_TRUE(w->windowsTabMenusWithChangeOpacity(
        true, [&pressed](engine::Ref*) { ++pressed; }, {text("Daily"), text("Missions"), text("Help")}, false,
        4, 700));
    w->playAppearAction(WindowsA::ActType_Scaling, layer_.get(), 100, engine::Vec2::ZERO);
    seconds(0.4f);
    // Tabs are numbered from 1, and the first is selected without any call.
    EXPECT_EQ(w->getSelectedTab(), 1);
    engine::LogCapture log;
    // With three tabs the valid numbers are 1 to 3, so 0 and 4 lie just outside each end. A
    // refused number leaves the old selection in place and writes to the log.
    for (int bad : {0, -1, 4, 99}) {
        w->setSelectedTabMenuWithChangeOpacity(bad);
        EXPECT_EQ(w->getSelectedTab(), 1) << bad;
    }
    EXPECT_TRUE(log.contains("out of range"));
    w->setSelectedTabMenuWithChangeOpacity(3);
    EXPECT_EQ(w->getSelectedTab(), 3);
    frames(1);
    // Tab 2 by a tap on its plate.
    engine::Node* tab2 = nullptr;
    // Walks the whole window with its own stack, because the test does not assume how deep the
    // builder nests the plates. It stops at the first node with the name.
    std::vector<engine::Node*> stack{w.get()};
    while (!stack.empty() && tab2 == nullptr) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (n->getName() == "window.tab.2") tab2 = n;
        for (engine::Node* c : n->getChildren()) stack.push_back(c);
    }
    ASSERT_TRUE(tab2);
    EXPECT_EQ(tab2->getTag(), 701);
    // The tap needs screen coordinates, so a point in the middle of the plate and 4 below its top
    // edge is converted from the plate's own space.
    const engine::Vec2 top = tab2->convertToWorldSpace(
        engine::Vec2(tab2->getContentSize().width / 2, tab2->getContentSize().height - 4));
    tap(top.x, top.y);
    EXPECT_EQ(w->getSelectedTab(), 2);
    // Exactly one call: the tap reports to the callback, while the selections made by code above,
    // valid or not, did not.
    EXPECT_EQ(pressed, 1);
}

TEST_F(WindowsATest, BadBuilderArgumentsFail) {
    engine::RefPtr<TestWindow> w = TestWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
    engine::LogCapture log;
    auto noop = [](engine::Ref*) {};
    // One bad argument at a time: first a count of 3 boxes, then a second box without a callback,
    // then tabs without one. The valid call further down shows that the refusals leave the window
    // usable.
    EXPECT_FALSE(w->windowsMenuBoxes(3, noop, text("a"), noop, text("b")));
    EXPECT_FALSE(w->windowsMenuBoxes(2, noop, text("a"), nullptr, text("b")));
    EXPECT_FALSE(w->windowsTabMenusWithChangeOpacity(true, nullptr, {text("a")}, false, 0, 1));
    EXPECT_FALSE(w->windowsTabMenusWithChangeActivatedState(false, nullptr, {text("a")}, {}, false, 0, 1));
    EXPECT_TRUE(w->windowsMenuBoxes(2, noop, text("OK"), noop, text("Cancel")));
    EXPECT_TRUE(log.contains("[WindowsA]"));
    // Takes the close button's image out of the shared cache, so the next window cannot be built
    // and create() must return nullptr. It comes last because windows created after it in this
    // test would fail as well.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("WindowCloseMenuNormal.png");
    EXPECT_EQ(TestWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO), nullptr);
    EXPECT_TRUE(log.contains("WindowCloseMenuNormal.png"));
}

TEST_F(WindowsATest, MaskManagerHoldsOneMaskOnTheMainLayer) {
    engine::LogCapture log;
    // The scene's first child must hold the main layer with tag 0.
    EXPECT_FALSE(WindowsAMaskLayerManager::getInstance()->addMaskLayer(nullptr, 5, 77));
    EXPECT_TRUE(log.contains("[WindowsAMaskLayerManager]"));
    engine::RefPtr<GameLayerBase> main = GameLayerBase::create();
    // The last 0 is the tag that the manager looks for. The same call that was refused above
    // succeeds once this layer is there.
    layer_->addChild(main.get(), 0, 0);
    ASSERT_TRUE(WindowsAMaskLayerManager::getInstance()->addMaskLayer(nullptr, 5, 77));
    // A plain pointer, so it is good only until the next addMaskLayer() replaces the mask; its
    // checks must stay above that call.
    engine::Sprite* first = WindowsAMaskLayerManager::getInstance()->getMask();
    EXPECT_EQ(first->getParent(), main.get());
    EXPECT_EQ(first->getZOrder(), 5);
    EXPECT_NEAR(first->getContentSize().height * first->getScaleY(), 768, 0.01f);
    ASSERT_TRUE(WindowsAMaskLayerManager::getInstance()->addMaskLayer(nullptr, 6, 78));
    EXPECT_EQ(main->getChildByTag(77), nullptr) << "the previous mask is replaced";
    EXPECT_TRUE(main->getChildByTag(78));
    WindowsAMaskLayerManager::getInstance()->removeMaskLayer();
    // Zero children proves that the second mask was removed and that the first did not linger
    // under another tag.
    EXPECT_EQ(main->getChildrenCount(), 0u);
    WindowsAMaskLayerManager::getInstance()->removeMaskLayer();  // nothing held: nothing happens
}
