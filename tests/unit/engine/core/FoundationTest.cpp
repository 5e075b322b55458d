// Reference counting, creation, the pool, log lines, clocks, notifications and the geometry helpers.

#include <cmath>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ManualClock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

using namespace engine;

namespace {

// Counts its live instances, so a test can see when an object is really deleted. The argument of
// init chooses whether creation succeeds.
struct Tracked : Ref {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Tracked::alive = 0;

TEST(RefTest, CreateObjectAutoreleasesOnSuccessAndDeletesOnFailure) {
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(engine::createWith<Tracked>([&](Tracked& tracked) { return tracked.init(false); }), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
    Tracked* object = engine::createWith<Tracked>([&](Tracked& tracked) { return tracked.init(true); });
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(object));
    {
        RefPtr<Tracked> owner = object;
        RefPtr<Tracked> copy = owner;
        RefPtr<Tracked> moved = std::move(copy);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(object->getReferenceCount(), 2u);
        owner = nullptr;
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

// An init that handed the object to an owner before failing (a node that added itself to a
// parent): the failure drops only the creator's reference, so the owner's pointer stays valid.
TEST(RefTest, CreateWithReleasesOnlyItsOwnReferenceWhenInitFails) {
    AutoreleasePool::getInstance().clear();
    RefPtr<Tracked> owner;
    EXPECT_EQ(createWith<Tracked>([&](Tracked& tracked) {
                  owner = &tracked;
                  return tracked.init(false);
              }),
              nullptr);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(owner.get()));
    EXPECT_EQ(Tracked::alive, 1);
    owner = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(LogTest, SinkReceivesModuleAndFormattedMessageAndAssertionsContinue) {
    LogCapture logs;
    log(LogLevel::Warn, "TextureCache", "cannot open %s (%d)", "a.png", 3);
    // The call returns, so the test goes on after a failed assertion. The module is kept apart
    // from the message, which holds the path, function and line.
    logAssertion("Game", "Classes/battle/GameScene.cpp", "updateGame", 42);
    const auto records = logs.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, LogLevel::Warn);
    EXPECT_EQ(logs.lines()[0], "[TextureCache] cannot open a.png (3)");
    EXPECT_EQ(records[1].level, LogLevel::Error);
    EXPECT_EQ(records[1].message, "Classes/battle/GameScene.cpp function:updateGame line:42");

    setLogLevel(LogLevel::Error);
    log(LogLevel::Info, "Quiet", "dropped");
    // The level is global and would outlast this test, so it is opened up again before the check.
    setLogLevel(LogLevel::Verbose);
    EXPECT_FALSE(logs.contains("[Quiet]"));
}

TEST(ClockTest, InstalledClockAndWallOffsetDriveEveryReading) {
    // The three values are the monotonic time, the wall time and the up time, all in seconds.
    ManualClock manual(10.0, 1'700'000'000.25, 500.0);
    Clock::install(&manual);
    EXPECT_DOUBLE_EQ(Clock::monotonic(), 10.0);
    EXPECT_EQ(Clock::now(), 1'700'000'000);
    EXPECT_EQ(Clock::wallMillis(), 1'700'000'000'250);
    manual.advance(2.5);
    // The offset moves the wall time only. The whole seconds are cut and not rounded:
    // 1,700,000,000.25 + 2.5 + 86,400 ends in .75 and reads as 1,700,086,402.
    Clock::setWallOffset(86'400);
    EXPECT_DOUBLE_EQ(Clock::monotonic(), 12.5);
    EXPECT_DOUBLE_EQ(Clock::upTime(), 502.5);
    EXPECT_EQ(Clock::now(), 1'700'086'402);
    // Both settings are global. The offset is cleared and the local clock uninstalled before it
    // goes out of scope; null brings back the real clock.
    Clock::setWallOffset(0);
    Clock::install(nullptr);
    EXPECT_GT(Clock::now(), 1'600'000'000);
    const double first = Clock::monotonic();
    EXPECT_GE(Clock::monotonic(), first);
}

TEST(NotificationCenterTest, ObserversFilterBySenderAndMayRemoveThemselvesWhilePosting) {
    NotificationCenter* center = NotificationCenter::getInstance();
    center->clear();
    Tracked a, b, sender;
    std::vector<std::string> heard;
    center->addObserver(
        &a,
        [&](Ref*) {
            heard.push_back("a");
            center->removeObserver(&a, "ping");
        },
        "ping");
    center->addObserver(
        &a, [&](Ref*) { heard.push_back("a-twice"); }, "ping");  // ignored
    center->addObserver(
        &b, [&](Ref* o) { heard.push_back(o == &sender ? "b-sender" : "b"); }, "ping", &sender);
    // This post names no sender, so only the first observer hears it, and it removes itself while
    // the post is under way. The second post matches the sender that the other observer asked for.
    center->postNotification("ping");
    center->postNotification("ping", &sender);
    center->postNotification("other");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b-sender"}));
    // The result is the number of registrations removed.
    EXPECT_EQ(center->removeAllObservers(&b), 1);
    EXPECT_FALSE(center->hasObserver(&b, "ping"));
    center->clear();
}

TEST(TypesTest, PointHelpers) {
    EXPECT_TRUE(
        rotateByAngle(Vec2(2, 1), Vec2(1, 1), 3.14159265f / 2).fuzzyEquals(Vec2(1, 2), 1e-5f));  // CCW
    EXPECT_TRUE(Vec2(3, 4).rotateByAngle(Vec2::ZERO, 3.14159265f).fuzzyEquals(Vec2(-3, -4), 1e-5f));
    EXPECT_FLOAT_EQ(distance(Vec2(1, 1), Vec2(4, 5)), 5.0f);
    EXPECT_NEAR(angleOf(Vec2(0, 2)), 3.14159265f / 2, 1e-6);
    // The angle is signed: turning clockwise from the first vector to the second gives a negative
    // value.
    EXPECT_NEAR(angleBetween(Vec2(1, 0), Vec2(0, -1)), -3.14159265f / 2, 1e-6);
    EXPECT_TRUE(normalize(Vec2(0, 5)).fuzzyEquals(Vec2(0, 1), 1e-6f));
    // A zero vector has no direction, so the x axis is returned and no division by zero takes
    // place.
    EXPECT_EQ(normalize(Vec2::ZERO), Vec2(1, 0));
    EXPECT_EQ(lerp(Vec2(0, 10), Vec2(10, 20), 0.25f), Vec2(2.5f, 12.5f));
    EXPECT_TRUE(forAngle(0).fuzzyEquals(Vec2(1, 0), 1e-6f));
}

TEST(TypesTest, RectEdgesAndUnion) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMidX(), 25.0f);
    EXPECT_EQ(r.getMaxY(), 60.0f);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    // The far edges belong to the rectangle: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(40.01f, 30)));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));  // touching corners count
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    // The union covers the gap between the two as well, from the lowest corner (0, 0) to the
    // highest (40, 60).
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 1, 1)), Rect(0, 0, 40, 60));
}

TEST(TypesTest, AffineTransformComposesAndInverts) {
    const AffineTransform t =
        AffineTransform::IDENTITY.translated(10, 0).rotated(3.14159265f / 2).scaled(2, 1);
    EXPECT_TRUE(t.apply(Vec2(1, 0)).fuzzyEquals(Vec2(10, 2), 1e-5f));
    const Vec2 p(3, -7);
    EXPECT_TRUE(t.inverted().apply(t.apply(p)).fuzzyEquals(p, 1e-5f));
    const AffineTransform shift(1, 0, 0, 1, 5, 5);
    // Here the argument acts after the transform, the other way round from the chained calls: (10,
    // 2) is shifted to (15, 7).
    EXPECT_TRUE(t.then(shift).apply(Vec2(1, 0)).fuzzyEquals(Vec2(15, 7), 1e-5f));
    // Channels are rounded to the nearest value: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(Color4B(Color4F(1.0f, 0.5f, 0.0f, 1.0f)), Color4B(255, 128, 0, 255));
}

}  // namespace
