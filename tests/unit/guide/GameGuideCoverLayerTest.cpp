// The skill-card cover over a layer with a button: the dark part swallows, the lit hole lets the
// touch through to the button and the cover goes.
#include "guide/GameGuideCoverLayer.h"

#include "app/GameLayerBase.h"
#include "app/UITouchDispatcher.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"
#include "unit/ui/UiTestScene.h"

namespace {

class GuideCoverTest : public UiTestScene {};

TEST_F(GuideCoverTest, ATouchInTheHolePressesTheButtonBelowAndTheDarkPartSwallows) {
    engine::RefPtr<GameLayerBase> battle(GameLayerBase::create());
    battle->setTouchEnabled(true);
    scene_->addChild(battle.get());
    UITouchDispatcher::getInstance()->AddDelegate(battle.get());
    int pressed = 0;
    engine::Sprite* normal = engine::Sprite::createWithTexture(plainTexture(80, 80));
    engine::Sprite* selected = engine::Sprite::createWithTexture(plainTexture(80, 80));
    auto* item = engine::MenuItemSprite::create(normal, selected, [&pressed](engine::Ref*) { ++pressed; });
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    const engine::Vec2 point(900, 100);
    menu->setPosition(point);
    battle->addChild(menu, 1);
    addFrame("guidefinger.png", 60, 70);
    std::vector<bool> flags;
    engine::RefPtr<GameGuideCoverLayer> cover(GameGuideCoverLayer::create(
        engine::Size(80, 80), point, battle.get(), [&flags](bool on) { flags.push_back(on); }));
    ASSERT_TRUE(cover);
    battle->addChild(cover.get(), 100);
    frame();
    EXPECT_EQ(flags, std::vector<bool>{true});

    tap(200, 400);  // the dark part
    frames(2);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(cover->getParent(), battle.get());
    tap(point.x - 40, point.y - 40);  // on the button, outside the hole's lower-left corner
    frames(2);
    EXPECT_EQ(pressed, 0);

    const engine::Rect hole = cover->getHole();
    tap(hole.getMidX(), hole.getMidY());
    frames(2);
    EXPECT_EQ(pressed, 1) << "the touch in the hole did not reach the button";
    EXPECT_EQ(cover->getParent(), nullptr);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

// The cover drawn over a white screen and read back: half dark all round, the hole untouched.
TEST_F(GuideCoverTest, TheCoverDarkensAllButTheHole) {
    addFrame("guidefinger.png", 1, 1);
    engine::RefPtr<engine::Sprite> white(engine::Sprite::createWithTexture(plainTexture(256, 192)));
    white->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    white->setScale(4);
    engine::RefPtr<GameGuideCoverLayer> cover(
        GameGuideCoverLayer::create(engine::Size(80, 80), engine::Vec2(900, 100), nullptr, nullptr));
    ASSERT_TRUE(cover);
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(1024, 768);
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 0, 1);
    white->visit();
    cover->visit();
    target->end();
    engine::RefPtr<engine::Image> image(target->newImage());
    const engine::Rect hole = cover->getHole();
    struct Case {
        const char* where;
        float x, y;
        bool lit;
    } cases[] = {
        {"hole", hole.getMidX(), hole.getMidY(), true},
        {"left of the hole", hole.getMinX() - 3, hole.getMidY(), false},
        {"right of the hole", hole.getMaxX() + 3, hole.getMidY(), false},
        {"below the hole", hole.getMidX(), hole.getMinY() - 3, false},
        {"above the hole", hole.getMidX(), hole.getMaxY() + 3, false},
        {"far corner", 10, 758, false},
    };
    for (const Case& c : cases) {
        const engine::Color4B pixel = image->getPixel(static_cast<int>(c.x), static_cast<int>(768 - c.y));
        if (c.lit)
            EXPECT_EQ(pixel.g, 255) << c.where;
        else
            EXPECT_NEAR(pixel.g, 255 - GameGuideCoverLayer::kDarkOpacity, 2) << c.where;
    }
}

}  // namespace
