/*
 * Drives two motion actions by hand, without a running scene, and compares the node's position
 * with values worked out beforehand. LREllipseBy is placed by a share of its path given to update,
 * so any point can be tested directly. CircleBy moves on by a fixed angle with each call of step,
 * so its position depends on how many calls came before. Both need startWithTarget before they can
 * move a node.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "ui/CircleBy.h"
#include "ui/LREllipseBy.h"

namespace {
void expectAt(const engine::Node* node, float x, float y, const char* what) {
    EXPECT_NEAR(node->getPositionX(), x, 1e-3f) << what;
    EXPECT_NEAR(node->getPositionY(), y, 1e-3f) << what;
}
}  // namespace

TEST(LREllipseBy, FollowsTheTurnedEllipseClockwise) {
    struct Case {
        bool leftStart;
        float angle;
        float t;
        float dx, dy;  // offset from the centre
    };
    // b = 30, c = 40: a = 50.
    const Case cases[] = {
        {true, 0, 0.0f, -50, 0},
        {true, 0, 0.25f, 0, 30},
        {true, 0, 0.5f, 50, 0},
        {true, 0, 0.75f, 0, -30},
        {true, 0, 1.0f, -50, 0},
        {true, 0, 1.25f, 0, 30},  // past 1: the fractional part
        {false, 0, 0.0f, 50, 0},
        {false, 0, 0.25f, 0, -30},
        {false, 0, 0.5f, -50, 0},
        {true, 90, 0.0f, 0, -50},  // the point rotation turns counter-clockwise: left end to the bottom
        {true, 90, 0.25f, -30, 0},
    };
    const engine::Vec2 center(200, 100);
    for (const Case& c : cases) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        engine::RefPtr<LREllipseBy> action = LREllipseBy::create(2.0f, c.leftStart, center, 30, 40, c.angle);
        ASSERT_TRUE(action);
        EXPECT_FLOAT_EQ(action->getSemiMajor(), 50.0f);
        action->startWithTarget(node.get());
        action->update(c.t);
        expectAt(node.get(), center.x + c.dx, center.y + c.dy, "ellipse");
    }
}

TEST(LREllipseBy, PathRelativeToTheStartingEnd) {
    engine::RefPtr<LREllipseBy> action = LREllipseBy::create(1.0f, true, engine::Vec2(0, 0), 30, 40, 0);
    EXPECT_NEAR(action->EllipseXat(0.0f), 0.0f, 1e-4f);
    // Half the path leads to the other end, a full axis of 2 × 50 away.
    EXPECT_NEAR(action->EllipseXat(0.5f), 100.0f, 1e-4f);
    EXPECT_NEAR(action->EllipseYat(0.25f), 30.0f, 1e-4f);
}

TEST(CircleBy, AdvancesOneStepPerFrame) {
    // Set before create, because the step follows from the frame time: 360 degrees over 60 frames
    // in one second.
    engine::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    engine::RefPtr<CircleBy> action = CircleBy::create(1.0f, engine::Vec2(100, 100), 10);
    ASSERT_TRUE(action);
    EXPECT_NEAR(action->getStep(), 6.0 * 3.14159265358979 / 180.0, 1e-9);  // 6 degrees a frame
    action->startWithTarget(node.get());
    action->step(1.0f / 60.0f);
    const double first = 6.0 * 3.14159265358979 / 180.0;
    // The first call already moves the node by a full step. The angle counts from the top,
    // clockwise, hence sine for x and cosine for y.
    expectAt(node.get(), 100 + 10 * static_cast<float>(std::sin(first)),
             100 + 10 * static_cast<float>(std::cos(first)), "first frame");
    for (int i = 0; i < 14; ++i) action->step(1.0f / 60.0f);
    expectAt(node.get(), 110, 100, "a quarter turn after 15 frames");
    for (int i = 0; i < 45; ++i) action->step(1.0f / 60.0f);
    expectAt(node.get(), 100, 110, "a full turn after 60 frames");
    EXPECT_TRUE(action->isDone());
}
