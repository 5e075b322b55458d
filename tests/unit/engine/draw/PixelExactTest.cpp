// The pixel-exact test decides nearest or linear sampling for a whole batch; a batch node asks it
// through the sprite's shortcut for rectangles, which must answer as the full test on the quad.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture2D.h"

namespace {
using namespace engine;

struct Placement {
    const char* what;
    Vec2 position;
    float scale, rotation;
    bool flipX;
    Rect frame;
    bool exact;
};

TEST(PixelExact, TheSpritesShortcutAnswersAsTheFullTest) {
    Director::getInstance()->reset();
    Director::getInstance()->setDesignResolutionSize(64, 48);
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(64, 48, RenderBackend::Software);
    ASSERT_NE(renderer, nullptr);
    renderer->beginFrame();  // takes the design size: one point a pixel
    RefPtr<Image> image(Image::createWithRawData(std::vector<std::uint8_t>(32 * 32 * 4, 255), 32, 32));
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    const Renderer::PixelExactTest test = renderer->pixelExactTest(*texture);
    const Placement cases[] = {
        {"whole pixels", {20, 20}, 1, 0, false, {0, 0, 8, 8}, true},
        {"mirrored", {20, 20}, 1, 0, true, {0, 0, 8, 8}, true},
        {"half a pixel off", {20.5f, 20}, 1, 0, false, {0, 0, 8, 8}, false},
        {"odd size centred", {20, 20}, 1, 0, false, {0, 0, 7, 8}, false},
        {"scaled", {20, 20}, 2, 0, false, {0, 0, 8, 8}, false},
        {"turned a quarter", {20, 20}, 1, 90, false, {0, 0, 8, 8}, false},
        {"turned a little", {20, 20}, 1, 10, false, {0, 0, 8, 8}, false},
        {"between texels", {20, 20}, 1, 0, false, {0.5f, 0, 8, 8}, false},
    };
    for (const Placement& c : cases) {
        RefPtr<Sprite> sprite(Sprite::createWithTexture(texture.get(), c.frame));
        sprite->setPosition(c.position);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flipX);
        Quad quad;
        bool exact = !c.exact;
        ASSERT_TRUE(sprite->writeWorldQuad(quad, test, exact)) << c.what;
        EXPECT_EQ(exact, c.exact) << c.what;
        EXPECT_EQ(test(quad), c.exact) << c.what;
        EXPECT_EQ(renderer->isPixelExact(quad, *texture), c.exact) << c.what;
    }
    renderer->endFrame();
}

}  // namespace
