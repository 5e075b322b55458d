// The bullet's strength draw and the geometry helpers of the hit test.
#include <gtest/gtest.h>

#include "app/FitScene.h"
#include "battle/Bullet.h"

namespace {

// Checks the weighted pick of a strength for a given draw, then the distance and rectangle
// helpers. The geometry test resets the shared FitScene before and after itself, so its factors do
// not reach other tests.
TEST(BulletK, WeightsSplitTheDrawWithBordersGoingToTheEarlierRow) {
    const std::vector<std::pair<int, float>> table = {{30, 0.5f}, {70, 2.0f}};
    struct Case {
        int r;
        float k;
    };
    for (const Case& c : {Case{1, 0.5f}, Case{30, 0.5f}, Case{31, 2.0f}, Case{100, 2.0f}})
        EXPECT_FLOAT_EQ(Bullet::pickBulletK(table, c.r), c.k) << c.r;
    bool found = true;
    // 77 lies past the total weight of 40, so no row takes it: 0.1 comes back and found turns
    // false.
    EXPECT_FLOAT_EQ(Bullet::pickBulletK({{40, 0.5f}}, 77, &found), 0.1f);
    EXPECT_FALSE(found);
    EXPECT_FLOAT_EQ(Bullet::pickBulletK({}, 1, &found), 0.1f);
}

TEST(BulletGeometry, DistancesAndRectangles) {
    FitScene::instance()->reset();
    FitScene::instance()->setDesgin(1024, 768);
    FitScene::instance()->setFactor(2048, 1536);  // two frame points per design point
    EXPECT_FLOAT_EQ(getBulletMoveDistance({0, 0}, {200, 0}), 100.0f);
    FitScene::instance()->setFactor(2048, 768);  // the field keeps one scale: margins beside it
    EXPECT_FLOAT_EQ(getBulletMoveDistance({0, 0}, {300, 400}), 500.0f);
    FitScene::instance()->setFactor(1024, 768);
    EXPECT_FLOAT_EQ(getBulletDistace({512, 300}), 300.0f);
    EXPECT_FLOAT_EQ(getBulletDistace({812, 400}), 500.0f);
    const engine::Rect r = shrinkRect(engine::Rect(10, 20, 100, 50), 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(r.origin.x, 35.0f);
    EXPECT_FLOAT_EQ(r.origin.y, -5.0f);
    EXPECT_FLOAT_EQ(r.size.width, 50.0f);
    EXPECT_FLOAT_EQ(r.size.height, 100.0f);
    FitScene::instance()->reset();
}

}  // namespace
