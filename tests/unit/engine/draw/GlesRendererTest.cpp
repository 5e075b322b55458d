// What only the engine's own OpenGL ES 2 backend does: it survives the loss of its GL context,
// and it blends with the real GL factor pairs. (The pixel checks of every drawing node run on it
// too, with the other backends, in the other drawing tests.)

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "draw/EglContext.h"
#include "draw/GlesRenderer.h"
#include "engine/draw/ClippingRectNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"

namespace drawtest {
namespace {

class GlesRendererTest : public RenderFixture {
protected:
    GlesRenderer* gles() { return static_cast<GlesRenderer*>(renderer_.get()); }
};

// Every pixel of two frames, exactly.
::testing::AssertionResult sameFrame(const RefPtr<Image>& a, const RefPtr<Image>& b) {
    if (!a || !b || a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight())
        return ::testing::AssertionFailure() << "frames missing or of different sizes";
    int differing = 0;
    for (int y = 0; y < a->getHeight(); ++y)
        for (int x = 0; x < a->getWidth(); ++x) {
            const Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) ++differing;
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ";
}

TEST_P(GlesRendererTest, ContextLossThenTheSurfaceEntryDrawsTheSameFrame) {
    writePicture("pics/quarters.png", 16, 16, [](int x, int y) {
        return x < 8 ? (y < 8 ? kRed : kGreen) : (y < 8 ? kBlue : Color4B(255, 255, 255, 128));
    });
    RefPtr<Node> root(Node::create());
    Sprite* plain = Sprite::create("pics/quarters.png");
    plain->setPosition(10, 10);
    root->addChild(plain);
    Sprite* turned = Sprite::create("pics/quarters.png");  // sampled linearly
    turned->setPosition(40.5f, 20.25f);
    turned->setRotation(30);
    turned->setScale(1.5f);
    turned->setBlendFunc(BlendFunc::ADDITIVE);
    root->addChild(turned);
    RefPtr<ClippingRectNode> clip(ClippingRectNode::create(Rect(0, 30, 30, 10)));
    clip->addChild(LayerColor::create(Color4B(255, 200, 0, 180), 64, 48));
    root->addChild(clip.get());
    // A render texture drawn again every frame, as the game's covers are.
    RefPtr<RenderTexture> cover(RenderTexture::create(16, 16));
    ASSERT_TRUE(cover);
    cover->setPosition(56, 40);
    RefPtr<LayerColor> square(LayerColor::create(kGreen, 8, 8));
    auto frame = [&] {
        cover->beginWithClear(0, 0, 1, 0.5f);
        square->visit();
        cover->end();
        renderer_->setClearColor(Color4F(0.2f, 0.2f, 0.2f, 1));
        renderer_->beginFrame();
        root->visit();
        cover->visit();
        renderer_->endFrame();
        return RefPtr<Image>(renderer_->readPixels());
    };
    RefPtr<Image> before = frame();
    ASSERT_TRUE(before);
    EXPECT_TRUE(near(at(before, 5, 5), kGreen));  // the picture arrived at all

    // The surface goes away with everything uploaded into it; the host makes a new one current
    // and calls the surface entry.
    ASSERT_TRUE(gles()->context()->recreate());
    renderer_->contextRecreated(kWidth, kHeight);
    RefPtr<Image> after = frame();
    EXPECT_TRUE(sameFrame(before, after));
}

TEST_P(GlesRendererTest, BlendsWithTheGivenFactorPairs) {
    // A flat colour (255, 128, 0) over a frame cleared to (128, 255, 255).
    const struct {
        BlendFunc blend;
        Color4B expected;
    } cases[] = {
        {{blend::DST_COLOR, blend::ZERO}, {128, 128, 0, 255}},             // multiply
        {{blend::ONE_MINUS_DST_COLOR, blend::ONE}, {255, 255, 255, 255}},  // screen
        {{blend::ZERO, blend::ONE_MINUS_SRC_COLOR}, {0, 128, 255, 0}},     // darken by the source (alpha too)
        {{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA}, {255, 128, 0, 255}},  // plain
        {{blend::ZERO, blend::ONE}, {128, 255, 255, 255}},                     // nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "blend " << c.blend.src << "," << c.blend.dst);
        RefPtr<LayerColor> layer(LayerColor::create(Color4B(255, 128, 0, 255), 64, 48));
        layer->setBlendFunc(c.blend);
        auto frame = render(layer.get(), Color4F(128 / 255.0f, 1, 1, 1));
        EXPECT_TRUE(near(at(frame, 30, 20), c.expected, 2));
    }
}

TEST_P(GlesRendererTest, ReportsWhatItDrawsWithAndFailsCleanlyWithoutAContext) {
    EXPECT_EQ(renderer_->getBackendName(), "gles2");
    gles()->contextLost();
    // Lost and not yet re-created: frames and uploads are skipped, nothing breaks.
    RefPtr<LayerColor> layer(LayerColor::create(kRed, 64, 48));
    renderer_->beginFrame();
    layer->visit();
    renderer_->endFrame();
    EXPECT_FALSE(RefPtr<Image>(renderer_->readPixels()));
    EXPECT_EQ(RenderTexture::create(8, 8), nullptr);
    renderer_->contextRecreated(kWidth, kHeight);
    EXPECT_TRUE(near(at(render(layer.get()), 30, 20), kRed));
}

INSTANTIATE_TEST_SUITE_P(Backends, GlesRendererTest, ::testing::Values(RenderBackend::Gles2), backendName);

}  // namespace
}  // namespace drawtest
