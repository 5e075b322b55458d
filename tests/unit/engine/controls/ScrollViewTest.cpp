#include "engine/controls/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Image.h"
#include "engine/draw/LayerColor.h"
#include "engine/draw/Renderer.h"
#include "support/EngineSingletons.h"

using namespace engine;

namespace {

// Counts the offset reports, so a test can tell that the delegate hears of the steps of a scroll
// and not just its end.
struct ScrollCounter : ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

// A 100 x 100 vertical view at (200, 200) over a 100 x 1000 container.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngineSingletons();
        director_ = Director::getInstance();
        director_->setDesignResolutionSize(1024, 768);
        view_ = ScrollView::create(Size(100, 100));
        view_->setContentSize(Size(100, 1000));
        view_->setDirection(ScrollView::Direction::Vertical);
        view_->setPosition(Vec2(200, 200));
        view_->setDelegate(&counter_);
        scene_ = Scene::create();
        scene_->addChild(view_);
        director_->runWithScene(scene_.get());
        director_->mainLoop(Director::FIXED_STEP);
    }
    void TearDown() override {
        scene_ = nullptr;
        testsupport::resetEngineSingletons();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director_->mainLoop(Director::FIXED_STEP);
    }
    // A one-finger drag through `ys` (screen y values at x 250), released at the last one.
    void drag(std::initializer_list<float> ys) {
        auto* touches = director_->getTouchDispatcher();
        auto it = ys.begin();
        touches->touchBegan(1, Vec2(250, *it));
        for (++it; it != ys.end(); ++it) touches->touchMoved(1, Vec2(250, *it));
        touches->touchEnded(1, Vec2(250, *(ys.end() - 1)));
    }

    Director* director_ = nullptr;
    RefPtr<Scene> scene_;
    ScrollView* view_ = nullptr;
    ScrollCounter counter_;
};

TEST_F(ScrollViewTest, AFlingDeceleratesByAConstantFactorUntilItIsSlow) {
    // Starts far from both ends, so that neither limit cuts the fling short.
    view_->setContentOffset(Vec2(0, -500));
    drag({240, 250, 260});  // two moves of 10 points up
    // The content follows the finger point for point: -500 + 20.
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, -480.0f);
    EXPECT_TRUE(view_->isDecelerating());
    // Frame k (from 1) moves by 10 x 0.95^(k-1).
    struct Case {
        int frames;
        float expected;
    } cases[] = {{1, -470.0f},
                 {1, -460.5f},
                 {8, static_cast<float>(-480.0f + 10.0f * (1 - std::pow(0.95f, 10)) / 0.05f)}};
    for (const auto& c : cases) {
        frames(c.frames);
        EXPECT_NEAR(view_->getContentOffset().y, c.expected, 1e-2f);
    }
    // Makes 70 frames in all, well past the stop: the 45th move is about 1.05 points and a 46th
    // would be about 0.99.
    frames(60);
    EXPECT_FALSE(view_->isDecelerating());
    // It stops once a frame's move is at most 1 point: after 45 moves.
    EXPECT_NEAR(view_->getContentOffset().y, -480.0f + 10.0f * (1 - std::pow(0.95f, 45)) / 0.05f, 1e-1f);
    EXPECT_EQ(view_->getContentOffset().x, 0.0f);
}

TEST_F(ScrollViewTest, DraggingPastAnEndOvershootsByAFifthAndSpringsBack) {
    view_->setContentOffset(Vec2(0, -10));
    // Unlimited, the drag would reach -10 + 80 = 70; the overshoot is held to a fifth of the 100
    // point view.
    drag({250, 280, 330});                                // 80 points up, past the end at offset 0
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, 20.0f);  // 0 + 0.2 x view height
    // Gives the content time to spring back to the end it passed.
    frames(30);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, 0.0f);
    EXPECT_FALSE(view_->isDecelerating());

    view_->setBounceable(false);
    drag({290, 250, 210});  // content moves down by 80 from 0
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, -80.0f);
    frames(60);
    // The lowest offset is the view height less the content height, 100 - 1000 = -900, so this
    // asks for 50 points too much.
    view_->setContentOffset(Vec2(0, -950));
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, -900.0f);  // clamped at the other end
    drag({290, 250, 210});
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, -900.0f);
    // Frames after the release must not carry the content past the end either.
    frames(60);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, -900.0f);
}

TEST_F(ScrollViewTest, AnimatedOffsetsArriveAfterTheAnimationAndReportEveryFrame) {
    // Forgets reports made during set-up, so that only the animation is counted.
    counter_.scrolls = 0;
    view_->setContentOffset(Vec2(0, -300), true);
    // The call only starts the animation; the offset stays put until a frame runs.
    EXPECT_EQ(view_->getContentOffset().y, 0.0f);
    frames(5);
    EXPECT_LT(view_->getContentOffset().y, 0.0f);
    EXPECT_GT(view_->getContentOffset().y, -300.0f);
    // Eleven frames in all, by which time the animation has arrived.
    frames(6);
    EXPECT_FLOAT_EQ(view_->getContentOffset().y, -300.0f);
    EXPECT_GE(counter_.scrolls, 9);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrBeyondTwoFingersAreRefused) {
    ASSERT_EQ(view_->getViewRect(), Rect(200, 200, 100, 100));
    auto* touches = director_->getTouchDispatcher();
    // x 150 is left of the view, which spans 200..300 both ways.
    touches->touchBegan(1, Vec2(150, 250));
    EXPECT_EQ(view_->getTouchCount(), 0u);
    touches->touchEnded(1, Vec2(150, 250));

    view_->setMaxScale(1.0f);
    touches->touchBegan(1, Vec2(210, 210));
    touches->touchBegan(2, Vec2(290, 290));
    EXPECT_EQ(view_->getTouchCount(), 2u);
    EXPECT_FALSE(view_->isDragging());  // two fingers zoom instead
    touches->touchBegan(3, Vec2(250, 250));
    EXPECT_EQ(view_->getTouchCount(), 2u);  // a third finger is refused
    // Ends the refused third finger along with the other two; the count must still come down to
    // exactly zero.
    touches->touchesEnded({1, 2, 3}, {Vec2(210, 210), Vec2(290, 290), Vec2(250, 250)});
    EXPECT_EQ(view_->getTouchCount(), 0u);
}

TEST(ScrollViewClippingTest, ContentIsDrawnOnlyInsideTheView) {
    testsupport::resetEngineSingletons();
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(100, 100);
    auto renderer = Renderer::createOffscreen(100, 100, RenderBackend::Software);
    ASSERT_TRUE(renderer);
    director->setFrameRenderer(renderer.get());
    // A 40 x 40 view at (30, 30) over a red 200 x 200 container moved 50 points down and left:
    // unclipped, the red would cover the whole frame.
    ScrollView* view = ScrollView::create(Size(40, 40));
    view->setPosition(Vec2(30, 30));
    view->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 200));
    view->setContentSize(Size(200, 200));
    view->setContentOffset(Vec2(-50, -50));
    RefPtr<Scene> scene(Scene::create());
    scene->addChild(view);
    director->runWithScene(scene.get());
    struct Case {
        bool clipping;
        int x, y;  // design points, origin bottom left
        bool red;
    } cases[] = {{true, 50, 50, true},  {true, 31, 68, true},  {true, 10, 10, false},
                 {true, 80, 80, false}, {true, 50, 75, false}, {false, 10, 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.clipping ? " clipped" : " unclipped"));
        view->setClippingToBounds(c.clipping);
        director->mainLoop(Director::FIXED_STEP);
        RefPtr<Image> frame(renderer->readPixels());
        ASSERT_TRUE(frame);
        const Color4B pixel = frame->getPixel(c.x, frame->getHeight() - 1 - c.y);
        EXPECT_EQ(pixel.r == 255 && pixel.g == 0, c.red) << int(pixel.r) << " " << int(pixel.g);
    }
    director->setFrameRenderer(nullptr);
    scene = nullptr;
    testsupport::resetEngineSingletons();
}

}  // namespace
