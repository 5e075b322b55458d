// The battle on a frame of other proportions than the design: the scene picture and the field keep
// the design's proportions (the whole design area at one scale, centred), the margins show the
// picture mirrored, zombies still walk in from off the screen, and the walkable-ground map is read
// through the same transform as everything on the field.
#include "BattleWorld.h"

#include "battle/BattleSpawner.h"
#include "engine/draw/Sprite.h"

namespace battle_test {
namespace {

class FieldFittingSceneTest : public BattleWorld {
protected:
    void useFrame(int width, int height) {
        const auto w = static_cast<float>(width), h = static_cast<float>(height);
        director()->setDesignResolutionSize(w, h);
        renderer_ = engine::Renderer::createOffscreen(width, height, engine::RenderBackend::Software);
        director()->setFrameRenderer(renderer_.get());
        FitScene::instance()->setFactor(width, height);
    }

    // The battle's own pictures below everything else (z -1): the scene picture and its margins.
    static std::vector<engine::Sprite*> backdrop(GameScene* battle) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : battle->getChildren())
            if (child->getZOrder() == -1)
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
        return found;
    }
};

TEST_F(FieldFittingSceneTest, TheFieldKeepsItsProportionsAtEveryFrame) {
    struct Case {
        int width, height;
        std::size_t margins;
    };
    const Case cases[] = {{1280, 720, 2}, {1280, 1024, 2}, {1024, 768, 0}};
    for (const Case& c : cases) {
        useFrame(c.width, c.height);
        GameScene* battle = enter(1, 12, 50000);
        ASSERT_NE(battle, nullptr);
        FitScene* fit = FitScene::instance();
        const engine::Rect field = fit->getFieldRect();
        const std::vector<engine::Sprite*> pictures = backdrop(battle);
        ASSERT_EQ(pictures.size(), 1 + c.margins) << c.width << "x" << c.height;
        for (engine::Sprite* picture : pictures) {
            const engine::Rect box = picture->getBoundingBox();
            EXPECT_NEAR(picture->getScaleX(), picture->getScaleY(), 1e-4f) << "one scale on both axes";
            EXPECT_NEAR(box.size.width, field.size.width, 0.5f);
            EXPECT_NEAR(box.size.height, field.size.height, 0.5f);
            const bool main = box.origin.fuzzyEquals(field.origin, 0.5f);
            // A margin's copy is mirrored at the field's edge it touches, so the ground runs on.
            EXPECT_EQ(main, !picture->isFlipX() && !picture->isFlipY())
                << box.origin.x << "," << box.origin.y;
        }
        // The design's entry point left of the field stays off the frame, at the field's height.
        engine::RefPtr<Zombie> walker(battle->addZombieAt(2, engine::Vec2(-60, 150), Zombie_Dir_Right));
        ASSERT_TRUE(walker);
        const float scale = fit->getFieldScale();
        EXPECT_NEAR(walker->getZombiePosition().x, -60 * scale, 0.5f);
        EXPECT_NEAR(walker->getZombiePosition().y, field.origin.y + 150 * scale, 0.5f);
        // The black ground under the field (y 115, x 378 to 645 of the design) is black in the frame.
        EXPECT_EQ(battle->getRGBType(fit->designToFrame(engine::Vec2(500, 115))), 0);
        EXPECT_EQ(battle->getRGBType(fit->designToFrame(engine::Vec2(300, 115))), 1);
        EXPECT_EQ(battle->getRGBType(fit->designToFrame(engine::Vec2(700, 115))), 1);
        leave();
    }
}

}  // namespace
}  // namespace battle_test
