#include "engine/controls/ControlSlider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture2D.h"
#include "support/EngineSingletons.h"

using namespace engine;

namespace {

Sprite* solid(int w, int h) {
    RefPtr<Image> image(
        Image::createWithRawData(std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255), w, h));
    return Sprite::createWithTexture(Texture2D::createWithImage(image.get()));
}

// A 200 x 20 track centred at (512, 384): x 412..612 on screen.
class ControlSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngineSingletons();
        director_ = Director::getInstance();
        director_->setDesignResolutionSize(1024, 768);
        renderer_ = Renderer::createOffscreen(64, 64, RenderBackend::Software);
        ASSERT_TRUE(renderer_);
        slider_ = ControlSlider::create(solid(200, 20), solid(200, 20), solid(20, 20));
        ASSERT_NE(slider_, nullptr);
        slider_->setMinimumValue(0);
        slider_->setMaximumValue(100);
        slider_->setPosition(Vec2(512, 384));
        slider_->setValueChangedCallback([this](ControlSlider*, float value) { heard_.push_back(value); });
        scene_ = Scene::create();
        scene_->addChild(slider_);
        director_->runWithScene(scene_.get());
        director_->mainLoop(Director::FIXED_STEP);
    }
    void TearDown() override {
        scene_ = nullptr;
        testsupport::resetEngineSingletons();
        renderer_.reset();
    }

    Director* director_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<Scene> scene_;
    ControlSlider* slider_ = nullptr;
    std::vector<float> heard_;
};

TEST_F(ControlSliderTest, ValuesAreClampedAndShownByProgressAndThumb) {
    // Width is the clamped value times 200 / 100: setting 25 gives 50 points, and setting 150 is
    // held to 100 and gives the full 200. The thumb's x equals that width.
    struct Case {
        float set;
        float value;
        float progressWidth;
    } cases[] = {{25, 25, 50}, {150, 100, 200}, {-10, 0, 0}, {50, 50, 100}};
    for (const auto& c : cases) {
        slider_->setValue(c.set);
        EXPECT_EQ(slider_->getValue(), c.value);
        EXPECT_FLOAT_EQ(slider_->getProgressSprite()->getTextureRect().size.width, c.progressWidth);
        EXPECT_FLOAT_EQ(slider_->getThumbSprite()->getPositionX(), c.progressWidth);
    }
    // The callback receives the clamped value, not the one passed in: 150 is heard as 100 and -10
    // as 0.
    EXPECT_EQ(heard_, (std::vector<float>{25, 100, 0, 50}));
    slider_->setValue(50);  // no change, no call
    EXPECT_EQ(heard_.size(), 4u);

    slider_->setMaximumValue(-5);  // past the minimum: the minimum follows
    // The minimum lands one below the new maximum, which keeps the range from being empty, and the
    // old value of 50 is clamped down to -5.
    EXPECT_EQ(slider_->getMinimumValue(), -6.0f);
    EXPECT_EQ(slider_->getValue(), -5.0f);
}

TEST_F(ControlSliderTest, DraggingOnTheTrackSetsTheValueAndDisabledTouchesDoNothing) {
    auto* touches = director_->getTouchDispatcher();
    touches->touchBegan(1, Vec2(462, 384));
    // The press alone sets the value: 462 is 50 points into a track that starts at 412, and 50 /
    // 200 of 100 is 25.
    EXPECT_FLOAT_EQ(slider_->getValue(), 25.0f);
    touches->touchMoved(1, Vec2(700, 390));  // past the end: clamped
    EXPECT_FLOAT_EQ(slider_->getValue(), 100.0f);
    touches->touchEnded(1, Vec2(562, 390));
    // The release position counts too: 562 - 412 = 150 points, which is 75.
    EXPECT_FLOAT_EQ(slider_->getValue(), 75.0f);

    touches->touchBegan(2, Vec2(300, 384));  // off the track
    touches->touchEnded(2, Vec2(300, 384));
    EXPECT_FLOAT_EQ(slider_->getValue(), 75.0f);

    slider_->setTouchEnabled(false);  // a display only, like the experience bar
    // This is the left end of the track, so an accepted touch would set 0 and show up against the
    // 75 left from before.
    touches->touchBegan(3, Vec2(412, 384));
    touches->touchEnded(3, Vec2(412, 384));
    EXPECT_FLOAT_EQ(slider_->getValue(), 75.0f);
}

}  // namespace
