/*
 * Draws nodes offscreen and compares sampled pixels with expected colours, with the whole suite
 * instantiated for three render backends. The usual path is to build a node, pass it to render()
 * and sample the returned frame with at(), whose y counts up from the bottom; Image::getPixel
 * counts down from the top. Render textures are filled between beginWithClear() and end() before
 * the frame that shows them is drawn. Two tests bypass render(): the letterbox test brackets its
 * own visits with beginFrame() and endFrame(), and the fade test lets Director draw through the
 * fixture's renderer.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/draw/ClippingRectNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TransitionFade.h"

namespace drawtest {
namespace {

class DrawNodesTest : public RenderFixture {};

TEST_P(DrawNodesTest, LayerColorCornersAndOpacity) {
    // Created without a size, the layer takes the whole design size, so its corners coincide with
    // the frame's corners sampled below.
    RefPtr<LayerColor> layer(LayerColor::create(Color4B(255, 255, 255, 255)));
    EXPECT_EQ(layer->getContentSize(), Size(kWidth, kHeight));
    layer->setCornerColor(LayerColor::BOTTOM_LEFT, kRed);
    layer->setCornerColor(LayerColor::BOTTOM_RIGHT, kGreen);
    layer->setCornerColor(LayerColor::TOP_LEFT, kBlue);
    layer->setCornerColor(LayerColor::TOP_RIGHT, kWhite);
    auto frame = render(layer.get());
    // A corner pixel's centre lies half a pixel inside the layer, so its colour is already
    // slightly mixed with the other corners; hence the wider tolerance of 16.
    EXPECT_TRUE(near(at(frame, 0, 0), kRed, 16));
    EXPECT_TRUE(near(at(frame, kWidth - 1, 0), kGreen, 16));
    EXPECT_TRUE(near(at(frame, 0, kHeight - 1), kBlue, 16));
    EXPECT_TRUE(near(at(frame, kWidth - 1, kHeight - 1), kWhite, 16));

    RefPtr<LayerColor> half(LayerColor::create(Color4B(255, 0, 0, 128), 32, 24));
    frame = render(half.get(), Color4F(1, 1, 1, 1));
    // Alpha 128 over white: red stays 255, while green and blue keep 255 * (1 - 128/255) = 127.
    // The next sample lies outside the 32 x 24 layer and must still show the clear colour.
    EXPECT_TRUE(near(at(frame, 10, 10), Color4B(255, 127, 127, 255)));
    EXPECT_TRUE(near(at(frame, 40, 30), kWhite));
}

TEST_P(DrawNodesTest, Scale9KeepsCornersAndStretchesTheMiddle) {
    // 12 x 12: a 4-pixel red border around a green centre.
    writePicture("board.png", 12, 12,
                 [](int x, int y) { return (x < 4 || x >= 8 || y < 4 || y >= 8) ? kRed : kGreen; });
    // The last rectangle is the stretchable middle. In a 12-pixel picture it starts at 4 and is 4
    // wide, which leaves 4 fixed pixels on every side.
    RefPtr<Scale9Sprite> board(Scale9Sprite::create("board.png", Rect::ZERO, Rect(4, 4, 4, 4)));
    ASSERT_TRUE(board);
    // With the borders fixed at 4, the middle grows from 4 x 4 to 32 x 16.
    board->setPreferredSize(Size(40, 24));
    board->setPosition(32, 24);  // covers x 12..52, y 12..36
    auto frame = render(board.get());
    EXPECT_TRUE(near(at(frame, 14, 14), kRed));    // corner
    EXPECT_TRUE(near(at(frame, 32, 13), kRed));    // bottom edge, still 4 thick
    // This point is 6 above the lower edge at y 12. Scaling the whole picture by 24/12 would make
    // the border 8 thick and turn it red, so green proves that the border kept its size.
    EXPECT_TRUE(near(at(frame, 32, 18), kGreen));  // just inside the border
    EXPECT_TRUE(near(at(frame, 50, 24), kRed));    // right edge
    // It is 9 in from the right edge at x 52. A plain stretch by 40/12 would make that border
    // about 13 wide and red here.
    EXPECT_TRUE(near(at(frame, 43, 24), kGreen));
    EXPECT_TRUE(near(at(frame, 8, 24), kBlack));  // outside
}

TEST_P(DrawNodesTest, Scale9PiecesMeetWithoutSeamsOffWholePixels) {
    writePicture("plain.png", 12, 12, [](int, int) { return kGreen; });
    RefPtr<Scale9Sprite> board(Scale9Sprite::create("plain.png", Rect::ZERO, Rect(4, 4, 4, 4)));
    ASSERT_TRUE(board);
    // Every piece edge lands between pixels, where separately rounded pieces leave gaps.
    board->setPreferredSize(Size(40.6f, 24.6f));
    board->setPosition(32.3f, 24.3f);  // covers about x 12..52.6, y 12..36.6
    auto frame = render(board.get());
    // The row and the column through the middle cross both inner joins in their direction, and a
    // gap would let the black background through. Both loops start and stop short of the outer
    // edges, where a partly covered pixel may be a blend.
    for (int x = 13; x <= 51; ++x) EXPECT_TRUE(near(at(frame, x, 24), kGreen)) << "seam at x " << x;
    for (int y = 13; y <= 35; ++y) EXPECT_TRUE(near(at(frame, 32, y), kGreen)) << "seam at y " << y;
}

TEST_P(DrawNodesTest, RenderTextureKeepsOrientation) {
    RefPtr<RenderTexture> rt(RenderTexture::create(32, 24));
    ASSERT_TRUE(rt);
    RefPtr<LayerColor> square(LayerColor::create(kRed, 8, 8));  // bottom-left corner of the target
    // Between beginWithClear() and end() the visit draws into the texture and not into a frame.
    // The clear makes everything outside the square opaque blue.
    rt->beginWithClear(0, 0, 1, 1);
    square->visit();
    rt->end();

    RefPtr<Image> image(rt->newImage());
    ASSERT_TRUE(image);
    // Row 21 of 24 counted from the top is 2 rows above the bottom row, so it falls inside the 8 x
    // 8 square.
    EXPECT_TRUE(near(image->getPixel(2, 21), kRed));  // read from the top: red at the bottom left
    EXPECT_TRUE(near(image->getPixel(2, 2), kBlue));
    EXPECT_TRUE(near(image->getPixel(20, 21), kBlue));

    rt->setPosition(16, 12);  // its sprite is centred on the node's origin: covers 0..32, 0..24
    auto frame = render(rt.get());
    // Here y counts from the bottom. A texture shown upside down would swap the colours of this
    // sample and the next.
    EXPECT_TRUE(near(at(frame, 3, 3), kRed));
    EXPECT_TRUE(near(at(frame, 3, 20), kBlue));
    EXPECT_TRUE(near(at(frame, 40, 3), kBlack));

    // A relative name is saved under the writable path, which is why the file is read back from
    // there. The saved picture must have the same top-down row order as newImage().
    ASSERT_TRUE(rt->saveToFile("rt.png"));
    RefPtr<Image> saved(Image::createWithFile(FileUtils::getInstance()->getWritablePath() + "rt.png"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(near(saved->getPixel(2, 21), kRed));
}

TEST_P(DrawNodesTest, CustomBlendCutsAHoleIntoARenderTexture) {
    // A dark cover with a transparent hole, drawn as a guide cover is: clear to the cover's
    // colour, then draw the hole with {ZERO, ONE_MINUS_SRC_ALPHA}.
    RefPtr<RenderTexture> cover(RenderTexture::create(64, 48));
    ASSERT_TRUE(cover);
    cover->beginWithClear(0, 0, 0, 0.5f);
    // The colour of this layer has no effect because its source factor is ZERO; its alpha is what
    // counts. At alpha 1 the destination is multiplied by 1 - 1 = 0, which clears both colour and
    // alpha inside the square.
    RefPtr<LayerColor> hole(LayerColor::create(kBlack, 16, 16));
    hole->setPosition(24, 16);
    hole->setBlendFunc(BlendFunc{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    hole->visit();
    cover->end();
    // The texture holds black at alpha 0.5 outside the hole, so over white this function gives 255
    // * 0.5, about 127. Inside the hole the alpha is 0 and the white stays.
    cover->getSprite()->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    cover->setPosition(32, 24);
    auto frame = render(cover.get(), Color4F(1, 1, 1, 1));
    EXPECT_TRUE(near(at(frame, 32, 24), kWhite));                         // through the hole
    EXPECT_TRUE(near(at(frame, 8, 8), Color4B(127, 127, 127, 255), 12));  // under the cover
}

TEST_P(DrawNodesTest, ProgressTimerShapes) {
    writePicture("white.png", 32, 32, [](int, int) { return kWhite; });
    // A radial timer sweeps clockwise from the top: 25 percent lights only the upper right
    // quarter, 75 percent leaves only the upper left dark, and the reversed sweep starts with the
    // upper left. The full case also samples x 15 and 17 near the top, on both sides of the line
    // where the sweep begins and ends.
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        float percentage;
        bool reverse;
        // For bars the midpoint is the place they grow from, as a fraction of the size, and the
        // rate selects the axis that changes. Midpoint {1, 0.5} with rate {1, 0} at 25 percent
        // lights x 24..32, so the sample at 28 is lit and the one at 20 is dark.
        Vec2 midpoint, rate;
        // samples in the 32 x 32 timer centred at (32, 24): offsets from its bottom-left corner
        std::vector<std::pair<Vec2, bool>> lit;
    } cases[] = {
        {"radial quarter",
         ProgressTimer::Type::RADIAL,
         25,
         false,
         {0.5f, 0.5f},
         {1, 1},
         {{{24, 24}, true}, {{8, 24}, false}, {{24, 8}, false}, {{8, 8}, false}}},
        {"radial three quarters",
         ProgressTimer::Type::RADIAL,
         75,
         false,
         {0.5f, 0.5f},
         {1, 1},
         {{{24, 24}, true}, {{24, 8}, true}, {{8, 8}, true}, {{8, 24}, false}}},
        {"reverse radial quarter",
         ProgressTimer::Type::RADIAL,
         25,
         true,
         {0.5f, 0.5f},
         {1, 1},
         {{{8, 24}, true}, {{24, 24}, false}, {{8, 8}, false}}},
        {"bar from the left",
         ProgressTimer::Type::BAR,
         50,
         false,
         {0, 0.5f},
         {1, 0},
         {{{8, 16}, true}, {{24, 16}, false}}},
        {"bar from the right",
         ProgressTimer::Type::BAR,
         25,
         false,
         {1, 0.5f},
         {1, 0},
         {{{28, 16}, true}, {{20, 16}, false}, {{4, 16}, false}}},
        {"bar upwards",
         ProgressTimer::Type::BAR,
         50,
         false,
         {0.5f, 0},
         {0, 1},
         {{{16, 8}, true}, {{16, 24}, false}}},
        {"empty", ProgressTimer::Type::RADIAL, 0, false, {0.5f, 0.5f}, {1, 1}, {{{24, 24}, false}}},
        {"full",
         ProgressTimer::Type::RADIAL,
         100,
         false,
         {0.5f, 0.5f},
         {1, 1},
         {{{24, 24}, true}, {{8, 8}, true}, {{15, 28}, true}, {{17, 28}, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ProgressTimer> timer(ProgressTimer::create(Sprite::create("white.png")));
        ASSERT_TRUE(timer);
        timer->setType(c.type);
        timer->setReverseDirection(c.reverse);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        timer->setPosition(32, 24);
        auto frame = render(timer.get());
        // A 32 x 32 timer centred at (32, 24) has its bottom-left corner at (16, 8), so offset
        // (24, 24) is read at frame pixel (40, 32). Unlit parts show the black background.
        for (const auto& [offset, lit] : c.lit)
            EXPECT_TRUE(near(at(frame, 16 + offset.x, 8 + offset.y), lit ? kWhite : kBlack))
                << "at " << offset.x << "," << offset.y;
    }
}

TEST_P(DrawNodesTest, ClippingRectNodeClipsChildren) {
    RefPtr<ClippingRectNode> clip(ClippingRectNode::create(Rect(8, 8, 16, 16)));
    clip->setPosition(10, 0);  // the visible area is x 18..34, y 8..24 in the world
    // The child moves with the clip node and starts at x 10. The sample at x 16 is therefore
    // inside the child but left of the visible area, so black there can only come from clipping.
    clip->addChild(LayerColor::create(kGreen));
    auto frame = render(clip.get());
    EXPECT_TRUE(near(at(frame, 20, 10), kGreen));
    EXPECT_TRUE(near(at(frame, 33, 23), kGreen));
    EXPECT_TRUE(near(at(frame, 16, 10), kBlack));
    EXPECT_TRUE(near(at(frame, 20, 26), kBlack));
    clip->setClippingEnabled(false);
    frame = render(clip.get());
    // This point is above and to the right of the clip rectangle, so it turns green only when the
    // child is drawn unclipped.
    EXPECT_TRUE(near(at(frame, 50, 40), kGreen));
}

TEST_P(DrawNodesTest, ShowAllLetterboxStaysBlack) {
    // A 128 x 48 frame shows the 64 x 48 design in its middle (x 32..96).
    renderer_ = Renderer::createOffscreen(128, 48, GetParam());
    ASSERT_TRUE(renderer_);
    // The height allows a scale of 48/48 = 1, so the design stays 64 wide and the other 64 pixels
    // are split into two bars of 32.
    EXPECT_EQ(renderer_->getViewportInPixels(), Rect(32, 0, 64, 48));
    // At design x -50..150 the layer would cover frame x -18..182, both bars included, if drawing
    // were not confined to the viewport.
    RefPtr<LayerColor> wide(LayerColor::create(kGreen, 200, 48));
    wide->setPosition(-50, 0);
    // Blue tells the clear colour apart from the bars, which must be black whatever the clear
    // colour is.
    renderer_->setClearColor(Color4F(0, 0, 1, 1));
    renderer_->beginFrame();
    wide->visit();
    // Design x -40..20 is frame x -8..52. The clip rectangle has to be cut to the viewport as
    // well, or red would appear at pixel 10. Pixel 40 is design x 8, inside the clip, and pixel 70
    // is design x 38, beyond it.
    RefPtr<ClippingRectNode> clip(ClippingRectNode::create(Rect(-40, 0, 60, 48)));  // reaches into the bar
    clip->addChild(LayerColor::create(kRed, 200, 48));
    clip->visit();
    renderer_->endFrame();
    RefPtr<Image> frame(renderer_->readPixels());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(frame->getPixel(10, 20), kBlack));   // left bar
    EXPECT_TRUE(near(frame->getPixel(120, 20), kBlack));  // right bar
    EXPECT_TRUE(near(frame->getPixel(40, 20), kRed));     // clipped child, inside the design
    EXPECT_TRUE(near(frame->getPixel(70, 20), kGreen));
    // Frame coordinates count y down from the top, so the viewport's bottom-left corner is (32,
    // 48) and maps to the design origin.
    EXPECT_TRUE(renderer_->frameToDesign(Vec2(32, 48)).fuzzyEquals(Vec2(0, 0), 0.01f));
}

TEST_P(DrawNodesTest, TransitionFadeGoesThroughTheColour) {
    Director* director = Director::getInstance();
    director->setFrameRenderer(renderer_.get());
    RefPtr<Scene> first(Scene::create());
    first->addChild(LayerColor::create(kRed));
    RefPtr<Scene> second(Scene::create());
    second->addChild(LayerColor::create(kGreen));
    director->runWithScene(first.get());
    // One step puts the first scene on screen before it is replaced.
    director->mainLoop(Director::FIXED_STEP);

    director->replaceScene(TransitionFade::create(1.0f, second.get()));
    struct Sample {
        // Samples must be in ascending order, because the loop below only steps forward. The
        // expected colours put frame 16 halfway from red to black, frame 31 at full black, frame
        // 46 halfway up to green and frame 70 past the end.
        int frame;  // frames after the replace call
        Color4B colour;
    } samples[] = {{16, Color4B(128, 0, 0, 255)},
                   {31, Color4B(0, 0, 0, 255)},
                   {46, Color4B(0, 128, 0, 255)},
                   {70, kGreen}};
    int frame = 0;
    for (const auto& s : samples) {
        for (; frame < s.frame; ++frame) director->mainLoop(Director::FIXED_STEP);
        RefPtr<Image> image(renderer_->readPixels());
        // Red falls by 128 over the 15 frames between the first two samples, about 8.5 a frame, so
        // a tolerance of 24 accepts a shift of two frames.
        EXPECT_TRUE(near(at(image, 32, 24), s.colour, 24)) << "frame " << s.frame;
    }
    // Once the fade is over, the running scene must be the target itself and no longer the
    // transition that wrapped it.
    EXPECT_EQ(director->getRunningScene(), second.get());
    // Director is a singleton and outlives this test, so it must not keep the pointer to the
    // fixture's renderer.
    director->setFrameRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, DrawNodesTest,
                         ::testing::Values(RenderBackend::Accelerated, RenderBackend::Software,
                                           RenderBackend::Gles2),
                         backendName);

}  // namespace
}  // namespace drawtest
