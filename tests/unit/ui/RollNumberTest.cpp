#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/GameLayerBase.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"
#include "support/GameSingletons.h"
#include "ui/RollNumber.h"
#include "ui/RollNumberGroup.h"

namespace {
// A plain strip texture under the strip's name, so that no resource file is needed.
class RollingDigits : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetGameSingletons();
        engine::RefPtr<engine::Image> image =
            engine::Image::createWithRawData(std::vector<std::uint8_t>(19 * 308 * 4, 255), 19, 308);
        engine::TextureCache::getInstance()->addTexture(engine::Texture2D::createWithImage(image.get()),
                                                        RollNumber::kStripFile);
        father_ = GameLayerBase::create();
    }
    void TearDown() override { testsupport::resetGameSingletons(); }
    // Ticks until the digit stops; returns the number of ticks that moved it.
    static int rollToRest(RollNumber* digit) {
        int ticks = 0;
        while (digit->isRolling() && ticks < 1000) {
            digit->updateNumber(0.01f);
            ++ticks;
        }
        return ticks - 1;  // the last tick only stops
    }
    static float windowTop(const RollNumber* digit) { return digit->getTextureRect().origin.y; }

    engine::RefPtr<GameLayerBase> father_;
};
}  // namespace

TEST_F(RollingDigits, DigitScrollsToItsCellAndWraps) {
    struct Case {
        int from, to;
        bool up;
        int ticks;
    };
    const Case cases[] = {
        {0, 1, true, 11},   // 66 -> 88
        {9, 0, true, 11},   // 264 -> 266..284 (10 steps), then past 285 wraps to 66 (1)
        {1, 0, false, 11},  // 88 -> 66
        {0, 9, false, 1},   // 66 -> 64 wraps to 264
        {0, 0, true, 110},  // a full turn: the most a digit ever needs
    };
    for (const Case& c : cases) {
        engine::RefPtr<RollNumber> digit = RollNumber::create();
        ASSERT_TRUE(digit);
        // A new digit already rests at 0. Sending it to 0 upwards would cost a full turn, as the
        // last case shows.
        if (c.from != 0) {
            digit->setNumber(c.from, true);
            rollToRest(digit.get());
        }
        digit->setNumber(c.to, c.up);
        // The target is fixed by setNumber itself, before the first tick moves anything.
        EXPECT_EQ(digit->getTargetPosition(), 66 + 22 * c.to);
        EXPECT_EQ(rollToRest(digit.get()), c.ticks) << c.from << "->" << c.to;
        EXPECT_EQ(digit->getScrollPosition(), 66 + 22 * c.to);
        EXPECT_FLOAT_EQ(windowTop(digit.get()), static_cast<float>(66 + 22 * c.to));
        EXPECT_EQ(digit->getTextureRect().size, engine::Size(19, 22));
    }
}

TEST_F(RollingDigits, WindowStopsAtTheLastCellWhilePastIt) {
    engine::RefPtr<RollNumber> digit = RollNumber::create();
    digit->setNumber(9, true);
    rollToRest(digit.get());
    digit->setNumber(0, true);
    // From 264, five ticks of 2 bring the scroll position to 274, yet the drawn window stays on
    // the cell of the 9 at 264.
    for (int i = 0; i < 5; ++i) digit->updateNumber(0.01f);  // position 274
    EXPECT_EQ(digit->getScrollPosition(), 274);
    EXPECT_FLOAT_EQ(windowTop(digit.get()), 264.0f);
}

TEST_F(RollingDigits, GroupBuildsItsBatchOnTheFather) {
    RollNumberGroup* group = RollNumberGroup::createWithFatherLayer(father_.get(), 3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(RollNumberGroup::createWithFatherLayer(nullptr, 3), nullptr);
    engine::Node* batch = father_->getChildByTag(RollNumberGroup::kBatchTag);
    ASSERT_EQ(batch, group->getBatchNode());
    EXPECT_EQ(batch->getZOrder(), 2110);
    // Neighbouring digits overlap by 4 points: three digits of 19 less two overlaps give a width
    // of 49.
    EXPECT_EQ(group->getRollNumberGroupContentSize(), engine::Size(19 * 3 - 4 * 2, 22));
    ASSERT_EQ(group->getDigitCount(), 3);
    // Index 0 is the units digit and higher indexes lie further left, each by 19 - 4 = 15 points,
    // so index 2 sits at -30.
    EXPECT_FLOAT_EQ(group->getRollNumberArray()[2]->getPositionX(), -30.0f);
    EXPECT_EQ(group->getValue(), RollNumberGroup::kNothingShown);
    // The batch hangs on the father layer as a node of its own, so the group has to pass its
    // position and scale on to it.
    group->setPosition(engine::Vec2(5, 6));
    EXPECT_EQ(batch->getPosition(), engine::Vec2(5, 6));
    group->setScale(1.2f);
    EXPECT_FLOAT_EQ(batch->getScaleX(), 1.2f);
}

TEST_F(RollingDigits, NineToTenAndBack) {
    RollNumberGroup* group = RollNumberGroup::createWithFatherLayer(father_.get(), 2);
    ASSERT_NE(group, nullptr);
    RollNumber* units = group->getRollNumberArray()[0].get();
    RollNumber* tens = group->getRollNumberArray()[1].get();

    group->setValue(9);
    EXPECT_EQ(units->getNumber(), 9);
    EXPECT_FALSE(units->getUpDirection());  // from the "nothing shown" value downwards
    EXPECT_FALSE(tens->isVisible());
    // The units must be at rest on 9 before the next value, or the tick count checked below would
    // include this roll too.
    rollToRest(units);

    // The value grows, so the units roll up although their own digit falls from 9 to 0.
    group->setValue(10);
    EXPECT_EQ(units->getNumber(), 0);
    EXPECT_TRUE(units->getUpDirection());
    EXPECT_EQ(rollToRest(units), 11);  // up through the wrap
    EXPECT_TRUE(tens->isVisible());
    EXPECT_EQ(tens->getNumber(), 1);
    EXPECT_TRUE(tens->isRolling());
    rollToRest(tens);

    group->setValue(9);
    EXPECT_EQ(units->getNumber(), 9);
    EXPECT_FALSE(units->getUpDirection());
    EXPECT_EQ(rollToRest(units), 1);  // down from 0 through the wrap
    EXPECT_FALSE(tens->isVisible());

    // A single digit told to roll up to its own number makes a full turn, so staying still here
    // depends on the group noticing the repeated value.
    group->setValue(9);  // already shown: no scrolling
    EXPECT_FALSE(units->isRolling());
    group->setValue(0);
    EXPECT_TRUE(units->isVisible());  // 0 shows as a single 0
    EXPECT_FALSE(tens->isVisible());
}

TEST_F(RollingDigits, TickRunsOnTheScheduler) {
    RollNumberGroup* group = RollNumberGroup::createWithFatherLayer(father_.get(), 1);
    father_->onEnter();  // running, so the digit's schedule fires
    // Neither node is part of a running scene here, so both are entered by hand.
    group->getRollNumberArray()[0]->onEnter();
    group->setValue(1);
    RollNumber* units = group->getRollNumberArray()[0].get();
    // The limit of 200 frames lets a digit that never stops fail the next check instead of hanging
    // the test.
    for (int i = 0; i < 200 && units->isRolling(); ++i) engine::Director::getInstance()->mainLoop(0.01f);
    EXPECT_FALSE(units->isRolling());
    EXPECT_EQ(units->getScrollPosition(), 88);
    father_->onExit();
}

// The balance comes to rest on whole digits within a full turn's 1.1 s of 60 Hz frames, also when
// the screen holding it pauses its schedules (a mini game over the battle) in the middle of a roll.
TEST_F(RollingDigits, RestsOnWholeDigitsAtFrameRateAndWhilePaused) {
    struct Case {
        unsigned from, to;
        bool pauseMidRoll;
    };
    const Case cases[] = {{0, 99, false}, {99, 0, false}, {1000, 992, true}, {5, 1234, true}};
    for (const Case& c : cases) {
        engine::RefPtr<GameLayerBase> father = GameLayerBase::create();
        engine::RefPtr<RollNumberGroup> group = RollNumberGroup::createWithFatherLayer(father.get(), 4);
        ASSERT_TRUE(group);
        father->onEnter();
        group->setValue(c.from);
        for (int frame = 0; frame < 70; ++frame) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        group->setValue(c.to);
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        if (c.pauseMidRoll) father->pauseSchedulerAndActionsRecursive();
        for (int frame = 0; frame < 67; ++frame) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        unsigned rest = c.to;
        for (const auto& digit : group->getRollNumberArray()) {
            EXPECT_FALSE(digit->isRolling()) << c.from << "->" << c.to;
            EXPECT_FLOAT_EQ(windowTop(digit.get()), static_cast<float>(66 + 22 * (rest % 10)))
                << c.from << "->" << c.to;
            rest /= 10;
        }
        father->onExit();
    }
}
