// Every ease at its ends and its middle, directly and through a running action.

#include <functional>
#include <string>

#include "CoreTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

// One row of the table: how to wrap an action in the ease, and the curve's value at t = 0.5.
struct EaseCase {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    float atHalf;
};

std::vector<EaseCase> easeCases() {
    // The middle values follow from the curves: 0.5 squared is 0.25, its square root is 0.7071, 2
    // to the power -5 is 0.03125, and 1 - cos(45 degrees) is 0.2929. Each "Out" value is 1 minus
    // its "In" value except for the power eases, and the "InOut" curves cross at 0.5.
    return {
        {"EaseIn2", [](ActionInterval* a) { return EaseIn::create(a, 2.0f); }, 0.25f},
        {"EaseOut2", [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, 0.70710677f},
        {"EaseInOut2", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 0.5f},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.03125f},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.96875f},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.5f},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.29289322f},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70710677f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
    };
}

class EaseTest : public coretest::CoreTest {};

TEST_F(EaseTest, EveryEaseMapsZeroHalfAndOne) {
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        ActionEase* ease = c.make(DelayTime::create(1.0f));
        ASSERT_NE(ease, nullptr);
        // The ends are compared exactly. A plain exponential, 2 to the power 10 * (t - 1), would
        // give about 0.001 at 0, so a curve like that needs its ends set apart.
        EXPECT_EQ(ease->ease(0.0f), 0.0f);
        EXPECT_NEAR(ease->ease(0.5f), c.atHalf, 1e-5);
        EXPECT_EQ(ease->ease(1.0f), 1.0f);
    }
}

TEST_F(EaseTest, EveryEaseDrivesItsInnerActionAndEndsExactly) {
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(c.make(MoveBy::create(1.0f, Vec2(100, 0))));
        coretest::runFrames(30);
        // The middle may lie outside the path: the "BackIn" ease puts the node at about -8.77, so
        // progress must not be clamped to 0..1.
        EXPECT_NEAR(node->getPositionX(), 100.0f * c.atHalf, 0.05f);
        coretest::runFrames(30);
        EXPECT_EQ(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EaseTest, ReversesMirrorTheCurve) {
    // The reverse swaps "In" for "Out" as well as reversing the inner action, so 0.03125 at the
    // middle becomes 1 - 0.03125.
    EXPECT_NEAR(EaseExponentialIn::create(MoveBy::create(1, Vec2(1, 0)))->reverse()->ease(0.5f), 0.96875f,
                1e-5);
    EXPECT_NEAR(EaseSineOut::create(MoveBy::create(1, Vec2(1, 0)))->reverse()->ease(0.5f), 0.29289322f, 1e-5);
    EXPECT_NEAR(EaseBackIn::create(MoveBy::create(1, Vec2(1, 0)))->reverse()->ease(0.5f), 1.0876975f, 1e-5);
    LogCapture logs;
    // The ease cannot be reversed without a reversed inner action, so it passes the null on to its
    // caller.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Vec2(1, 0)), 2.0f)->reverse(), nullptr);  // MoveTo has none
    EXPECT_TRUE(logs.contains("[Action] this action has no reverse"));
}

}  // namespace
