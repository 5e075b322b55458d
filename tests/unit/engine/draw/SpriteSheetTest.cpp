#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RenderFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Animation.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"

namespace drawtest {
namespace {

// The sheet, 64 x 32 pixels:
//  (0,0) 16x8   "plain": left half red, right half green
//  (20,0) 8x16  "turned": the same picture stored turned 90 degrees clockwise (red on top)
//  (32,0) 16x8  "trimmed": solid blue, the top-right quarter of a 32x16 original
Color4B sheetPixel(int x, int y) {
    // Ranges are half open, and columns 16 to 19 and 28 to 31 stay transparent. A frame cut at the
    // wrong place therefore picks up background instead of a neighbour's colour.
    if (x < 16 && y < 8) return x < 8 ? kRed : kGreen;
    // Turned clockwise, the picture's left half ends up on top, hence the split by y where the
    // plain frame splits by x.
    if (x >= 20 && x < 28 && y < 16) return y < 8 ? kRed : kGreen;
    if (x >= 32 && x < 48 && y < 8) return kBlue;
    return kClear;
}

// A rotated frame states its size before turning: {16,8} for "turned" although it covers 8 x 16
// pixels of the sheet. The offset runs from the original's centre to the centre of the kept part,
// with y up. For "trimmed" the part's centre is (24,4) from the top left and the original's is
// (16,8), which gives {8,4}.
const char* kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain.png</key><dict>
    <key>frame</key><string>{{0,0},{16,8}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{16,8}}</string>
    <key>sourceSize</key><string>{16,8}</string></dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>{{20,0},{16,8}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{16,8}}</string>
    <key>sourceSize</key><string>{16,8}</string></dict>
  <key>trimmed.png</key><dict>
    <key>frame</key><string>{{32,0},{16,8}}</string><key>offset</key><string>{8,4}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{16,0},{16,8}}</string>
    <key>sourceSize</key><string>{32,16}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string><key>size</key><string>{64,32}</string></dict>
</dict></plist>)";

// The same rectangles, offsets and sizes as in kFormat2 under this format's key names, so both
// sheets must give equal pixels. The one addition is an alias for the plain frame.
const char* kFormat3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain.png</key><dict>
    <key>aliases</key><array><string>plain_alias.png</string></array>
    <key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{16,8}</string>
    <key>spriteSourceSize</key><string>{16,8}</string><key>textureRect</key><string>{{0,0},{16,8}}</string>
    <key>textureRotated</key><false/></dict>
  <key>turned.png</key><dict>
    <key>aliases</key><array/>
    <key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{16,8}</string>
    <key>spriteSourceSize</key><string>{16,8}</string><key>textureRect</key><string>{{20,0},{16,8}}</string>
    <key>textureRotated</key><true/></dict>
  <key>trimmed.png</key><dict>
    <key>aliases</key><array/>
    <key>spriteOffset</key><string>{8,4}</string><key>spriteSize</key><string>{16,8}</string>
    <key>spriteSourceSize</key><string>{32,16}</string><key>textureRect</key><string>{{32,0},{16,8}}</string>
    <key>textureRotated</key><false/></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

class SpriteSheetTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base class only ended the base's SetUp, so this one has to stop by itself.
        if (IsSkipped()) return;
        // The picture lies beside the plists because they name it without a folder.
        writePicture("sheets/sheet.png", 64, 32, sheetPixel);
        writeText("sheets/f2.plist", kFormat2);
        writeText("sheets/f3.plist", kFormat3);
    }

    // Draws one frame with its centre at (32, 24), the middle of the 64 x 48 target. An unknown
    // name fails the test and returns null, which callers must not probe.
    RefPtr<Image> drawFrame(const std::string& name, bool flipX = false, float rotation = 0) {
        RefPtr<Sprite> sprite(Sprite::createWithSpriteFrameName(name));
        EXPECT_TRUE(sprite) << name;
        if (!sprite) return nullptr;
        sprite->setPosition(32, 24);
        sprite->setFlipX(flipX);
        sprite->setRotation(rotation);
        return render(sprite.get());
    }
};

TEST_P(SpriteSheetTest, FramesOfBothFormatsDrawTheSamePixels) {
    for (const char* sheet : {"sheets/f2.plist", "sheets/f3.plist"}) {
        SCOPED_TRACE(sheet);
        // Both sheets use the same frame names. Without this, frames left from the first sheet
        // could satisfy the checks on the second.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
        // Plain and turned frames are the same 16 x 8 picture centred at (32, 24):
        // red from x 24 to 32, green from 32 to 40, y 20 to 28.
        for (const char* name : {"plain.png", "turned.png"}) {
            SCOPED_TRACE(name);
            // The turned frame must also report 16 x 8, its size before it was stored on its side.
            EXPECT_EQ(Sprite::createWithSpriteFrameName(name)->getContentSize(), Size(16, 8));
            auto frame = drawFrame(name);
            ASSERT_TRUE(frame);
            EXPECT_TRUE(near(at(frame, 26, 24), kRed));
            EXPECT_TRUE(near(at(frame, 38, 24), kGreen));
            EXPECT_TRUE(near(at(frame, 22, 24), kBlack));  // outside
            // This point is inside the picture's columns but above its top edge at y 28.
            EXPECT_TRUE(near(at(frame, 30, 30), kBlack));
            auto mirrored = drawFrame(name, /*flipX=*/true);
            EXPECT_TRUE(near(at(mirrored, 26, 24), kGreen));
            EXPECT_TRUE(near(at(mirrored, 38, 24), kRed));
            auto turned = drawFrame(name, 0, /*rotation=*/90);  // clockwise: red goes up
            // After a quarter turn the picture covers x 28 to 36 and y 16 to 32, with red above y
            // 24 and green below it.
            EXPECT_TRUE(near(at(turned, 32, 29), kRed));
            EXPECT_TRUE(near(at(turned, 32, 19), kGreen));
        }
        // The trimmed frame keeps its 32 x 16 box (16..48, 16..32); the blue part is its
        // top-right quarter (32..48, 24..32).
        EXPECT_EQ(Sprite::createWithSpriteFrameName("trimmed.png")->getContentSize(), Size(32, 16));
        auto trimmed = drawFrame("trimmed.png");
        EXPECT_TRUE(near(at(trimmed, 40, 28), kBlue));
        EXPECT_TRUE(near(at(trimmed, 24, 28), kBlack));
        EXPECT_TRUE(near(at(trimmed, 40, 20), kBlack));
        // Flipping mirrors the whole 32 x 16 box and not just the blue part: the offset of 8 to
        // the right becomes 8 to the left, and blue covers x 16 to 32.
        auto trimmedMirrored = drawFrame("trimmed.png", true);  // the blue quarter moves left
        EXPECT_TRUE(near(at(trimmedMirrored, 24, 28), kBlue));
        EXPECT_TRUE(near(at(trimmedMirrored, 40, 28), kBlack));
    }
}

TEST_P(SpriteSheetTest, AliasesAndTextureNames) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/f3.plist"));
    // Comparing pointers shows that the alias leads to the very same frame object, not to an equal
    // copy.
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("plain_alias.png"),
              SpriteFrameCache::getInstance()->spriteFrameByName("plain.png"));
    // The sheet's texture is cached under the path next to the plist and under its bare name.
    Texture2D* texture = TextureCache::getInstance()->textureForKey("sheets/sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("sheet.png"), texture);
    // No file exists at this path, so the texture can only have been found in the cache by its
    // bare name.
    EXPECT_EQ(TextureCache::getInstance()->addImage("other/sheet.png"), texture);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("sheets/f3.plist");
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("plain.png"), nullptr);
}

TEST_P(SpriteSheetTest, ContentScaleFactorMakesPointsOfPixels) {
    // The factor is set before the sheet is loaded. At 2 pixels per point the 16 x 8 frame
    // measures 8 x 4 points and the texture 32 x 16, while its size in pixels stays 64 x 32.
    Director::getInstance()->setContentScaleFactor(2.0f);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/f2.plist"));
    RefPtr<Sprite> sprite(Sprite::createWithSpriteFrameName("plain.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("sheet.png")->getContentSize(), Size(32, 16));
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("sheet.png")->getContentSizeInPixels(),
              Size(64, 32));
}

TEST_P(SpriteSheetTest, RectanglesInPointsDrawAtAnUnevenContentScale) {
    // 768 / 720, the scale of a 1280 x 720 frame: a 19-pixel rectangle given in points comes back
    // a hair over the texture's edge. Two 19 x 22 cells, red above green, as a digit strip.
    writePicture("cells.png", 19, 44, [](int, int y) { return y < 22 ? kRed : kGreen; });
    // The factor is about 1.0667, so a cell of 19 x 22 pixels measures about 17.81 x 20.63 points.
    // Converting back to pixels in float need not land exactly on 19.
    const float f = 768.0f / 720.0f;
    Director::getInstance()->setContentScaleFactor(f);
    auto cell = [f](Sprite* s, int row, float x) {
        // The row picks the cell: row 0 starts at the top of the texture and row 1 at 22 pixels,
        // about 20.63 points.
        s->setTextureRect(Rect(0, 22.0f * static_cast<float>(row) / f, 19 / f, 22 / f));
        s->setPosition(x, 24);
    };
    RefPtr<Node> root(Node::create());
    RefPtr<SpriteBatchNode> batch(SpriteBatchNode::create("cells.png"));
    ASSERT_TRUE(batch);
    // Centres at x 10, 30 and 52 with cells under 18 points wide leave gaps between the three
    // sprites, so each probe reads a single one.
    for (int i = 0; i < 2; ++i) {  // the batch's own quads
        Sprite* s = Sprite::createWithTexture(batch->getTexture());
        cell(s, i, 10.0f + 20.0f * static_cast<float>(i));
        batch->addChild(s);
    }
    root->addChild(batch.get());
    // A sprite outside the batch takes another drawing path, which has to cope with the same
    // rounding.
    Sprite* alone = Sprite::create("cells.png");  // drawn quad by quad
    ASSERT_TRUE(alone);
    cell(alone, 1, 52);
    root->addChild(alone);
    RefPtr<Image> frame = render(root.get());
    EXPECT_TRUE(near(at(frame, 10, 24), kRed));
    EXPECT_TRUE(near(at(frame, 30, 24), kGreen));
    EXPECT_TRUE(near(at(frame, 52, 24), kGreen));
}

TEST_P(SpriteSheetTest, BadSheetsAddNothing) {
    writeText("bad/notxml.plist", "this is not a property list");
    // The cut falls inside the second frame's entry, after a complete first one, so a loader that
    // stored frames while reading would leave one behind.
    writeText("bad/truncated.plist", std::string(kFormat2).substr(0, 600));
    std::string missingFrame = kFormat2;
    // These edits rely on exact text in kFormat2. If a search finds nothing, replace throws on the
    // invalid position, so the test cannot quietly go on with an unchanged sheet.
    missingFrame.replace(missingFrame.find("<key>frame</key><string>{{20,0},{16,8}}</string>"),
                         std::string("<key>frame</key><string>{{20,0},{16,8}}</string>").size(), "");
    writeText("bad/missingkey.plist", missingFrame);
    std::string badRect = kFormat2;
    // The count 15 is the length of the text searched for, as are 9 and 20 in the edits below.
    badRect.replace(badRect.find("{{32,0},{16,8}}"), 15, "{{32,0},{x,8}}");
    writeText("bad/badrect.plist", badRect);
    std::string noTexture = kFormat2;
    noTexture.replace(noTexture.find("sheet.png"), 9, "gone.png");
    writeText("bad/notexture.plist", noTexture);
    std::string hugeFormat = kFormat2;
    // A number of 23 digits is too large for a 64-bit integer, so reading it as the format must
    // fail instead of wrapping to some value.
    hugeFormat.replace(hugeFormat.find("<integer>2</integer>"), 20,
                       "<integer>32222222222222222222222</integer>");
    writeText("bad/hugeformat.plist", hugeFormat);

    // The last name is not written above, which covers a plist that does not exist.
    for (const char* name :
         {"bad/notxml.plist", "bad/truncated.plist", "bad/missingkey.plist", "bad/badrect.plist",
          "bad/notexture.plist", "bad/hugeformat.plist", "bad/absent.plist"}) {
        SCOPED_TRACE(name);
        LogCapture logs;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name));
        // A sheet is taken whole or not at all: in several of these one entry is bad and the
        // others are sound, yet none may stay in the cache.
        EXPECT_EQ(SpriteFrameCache::getInstance()->size(), 0u);
        EXPECT_TRUE(logs.contains("[SpriteFrameCache]"));
    }
    // Frames reaching outside the 64 x 32 texture; a turned frame counts as stored (8 x 16 here).
    struct Outside {
        const char* file;
        const char* from;
        const char* to;
        const char* frame;
    };
    // The wide frame ends at 50 + 16 = 66, past 64. The turned one ends at 20 + 16 = 36, past 32;
    // measured unturned it would end at 28 and wrongly pass. The negative one starts left of the
    // texture.
    for (const Outside& o :
         {Outside{"sheets/wide.plist", "{{32,0},{16,8}}", "{{50,0},{16,8}}", "trimmed.png"},
          Outside{"sheets/turned.plist", "{{20,0},{16,8}}", "{{20,20},{16,8}}", "turned.png"},
          Outside{"sheets/negative.plist", "{{0,0},{16,8}}", "{{-1,0},{16,8}}", "plain.png"}}) {
        SCOPED_TRACE(o.file);
        std::string sheet = kFormat2;
        sheet.replace(sheet.find(o.from), std::string(o.from).size(), o.to);
        writeText(o.file, sheet);
        LogCapture logs;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(o.file));
        EXPECT_EQ(SpriteFrameCache::getInstance()->size(), 0u);
        // The message has to name the frame that was moved, not just the sheet.
        EXPECT_TRUE(logs.contains(std::string("frame \"") + o.frame + "\""));
        EXPECT_TRUE(logs.contains("outside its 64 x 32 texture"));
    }
    LogCapture logs;
    // With the cache still empty after the failed loads, a sprite by frame name is null and the
    // missing name is logged.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("plain.png"), nullptr);
    EXPECT_TRUE(logs.contains("plain.png"));
}

TEST_P(SpriteSheetTest, CorruptPicturesYieldNull) {
    // The text begins with the PNG signature, so the data looks like a PNG at first and has to be
    // rejected while decoding.
    writeText("pics/garbage.png", "\x89PNG\r\n\x1a\nnot really");
    LogCapture logs;
    EXPECT_EQ(TextureCache::getInstance()->addImage("pics/garbage.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("pics/missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("pics/garbage.png"), nullptr);
    EXPECT_TRUE(logs.contains("[Image]"));
    EXPECT_TRUE(logs.contains("[TextureCache]"));
    // Failed loads leave no entry, so a null texture is not stored under either name.
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}

TEST_P(SpriteSheetTest, AsyncLoadsHandOverOnTheMainThread) {
    std::vector<std::pair<std::string, Texture2D*>> results;
    auto record = [&](const char* name) {
        // The name is captured by value because the outer parameter is gone when the callback
        // runs. The list is captured by reference and has to outlive the pending loads.
        return [&results, name](Texture2D* t) { results.emplace_back(name, t); };
    };
    LogCapture logs;
    TextureCache::getInstance()->addImageAsync("sheets/sheet.png", record("sheet"));
    TextureCache::getInstance()->addImageAsync("sheets/missing.png", record("missing"));
    EXPECT_TRUE(results.empty());  // nothing is handed over outside a frame
    // The loader thread may be starved on a busy machine: wait on it in real time (up to 20 s),
    // not for a number of frames.
    for (int frame = 0; frame < 20000 && TextureCache::getInstance()->pendingAsyncLoads() > 0; ++frame) {
        // The frames are run here because a finished load is delivered from within a frame;
        // sleeping alone would not bring it.
        Director::getInstance()->mainLoop(Director::FIXED_STEP);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Director::getInstance()->mainLoop(Director::FIXED_STEP);
    ASSERT_EQ(results.size(), 2u);
    // Results arrive in the order of the requests, and a failed load still calls back, with null.
    EXPECT_EQ(results[0].first, "sheet");
    ASSERT_NE(results[0].second, nullptr);
    EXPECT_EQ(results[0].second, TextureCache::getInstance()->textureForKey("sheet.png"));
    EXPECT_EQ(results[1].second, nullptr);
    EXPECT_TRUE(logs.contains("missing.png"));

    // Already cached: handed over at the next frame without the loader.
    TextureCache::getInstance()->addImageAsync("x/sheet.png", record("again"));
    Director::getInstance()->mainLoop(Director::FIXED_STEP);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].second, results[0].second);
}

TEST_P(SpriteSheetTest, OneDrawCallPerTextureAndBlendMode) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/f2.plist"));
    RefPtr<SpriteBatchNode> batch(SpriteBatchNode::create("sheets/sheet.png"));
    ASSERT_TRUE(batch);
    // Two frames of one sheet share a texture and a blend mode, so 50 sprites of two triangles
    // make 100 triangles in a single call.
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "plain.png" : "trimmed.png");
        s->setPosition(static_cast<float>(i % 8) * 8, static_cast<float>(i / 8) * 8);
        batch->addChild(s);
    }
    render(batch.get());
    EXPECT_EQ(renderer_->getLastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer_->getLastFrameStats().triangles, 100);

    // An additive sprite in the middle splits the run into three batches.
    static_cast<Sprite*>(batch->getChildren()[25])->setBlendFunc(BlendFunc::ADDITIVE);
    render(batch.get());
    EXPECT_EQ(renderer_->getLastFrameStats().drawCalls, 3);

    LogCapture logs;
    writePicture("pics/other.png", 4, 4, [](int, int) { return kWhite; });
    // A sprite with another texture is refused: the count stays at 50 and the batch node logs it.
    batch->addChild(Sprite::create("pics/other.png"));
    EXPECT_EQ(batch->getChildrenCount(), 50u);
    EXPECT_TRUE(logs.contains("[SpriteBatchNode]"));
}

TEST_P(SpriteSheetTest, BatchNodeDrawsWhatItsSpritesDrawOneByOne) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/f2.plist"));
    // The same sprites under a batch node (its fast path) and under a plain node.
    auto fill = [](Node* parent) {
        const char* frames[] = {"plain.png", "turned.png", "trimmed.png"};
        // Places 12 sprites on a grid of four columns and three rows and gives single ones a
        // property that might be handled differently in a batch. Number 11 gets z -1, so it has to
        // be drawn before its siblings although it is added last.
        for (int i = 0; i < 12; ++i) {
            Sprite* s = Sprite::createWithSpriteFrameName(frames[i % 3]);
            s->setPosition(8.0f + static_cast<float>(i % 4) * 16, 6.0f + static_cast<float>(i / 4) * 14);
            s->setFlipX(i % 5 == 1);
            if (i == 4) s->setRotation(20);
            if (i == 5) s->setScale(1.3f);
            if (i == 6) s->setColor(Color3B(255, 128, 0));
            if (i == 7) s->setOpacity(100);
            if (i == 8) s->setVisible(false);
            if (i == 9) s->setBlendFunc(BlendFunc::ADDITIVE);
            if (i == 10) s->addChild(Sprite::createWithSpriteFrameName("plain.png"));  // visited as usual
            parent->addChild(s, i == 11 ? -1 : 0);
        }
    };
    RefPtr<SpriteBatchNode> batch(SpriteBatchNode::create("sheets/sheet.png"));
    fill(batch.get());
    RefPtr<Node> plain(Node::create());
    fill(plain.get());
    // Three different channels in the background make a wrong blend of the additive or translucent
    // sprite show up in the comparison.
    RefPtr<Image> batched = render(batch.get(), Color4F(0.1f, 0.2f, 0.3f, 1));
    // The statistics describe the last frame, so the count is saved before the second render
    // replaces it.
    const int batchedCalls = renderer_->getLastFrameStats().drawCalls;
    RefPtr<Image> alone = render(plain.get(), Color4F(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(batchedCalls, renderer_->getLastFrameStats().drawCalls);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color4B a = batched->getPixel(x, y), b = alone->getPixel(x, y);
            // Counts pixels with a difference in at least one channel. No tolerance is needed,
            // because both images come from the same backend.
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    EXPECT_EQ(differing, 0);
}

TEST_P(SpriteSheetTest, UnscaledSpritesOnWholePixelsSampleLikeTheirTexels) {
    if (GetParam() == RenderBackend::Software) GTEST_SKIP() << "SDL's software renderer samples nearest only";
    // Alternating black and white columns: exact where a texel is a pixel, blended elsewhere.
    writePicture("pics/stripes.png", 8, 8, [](int x, int) { return x % 2 ? kWhite : kBlack; });
    RefPtr<Sprite> sprite(Sprite::create("pics/stripes.png"));
    ASSERT_TRUE(sprite);
    // With the anchor at the corner, texture column n falls on pixel column 10 + n: 10 is black
    // and 11 is white.
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(10, 10);
    auto frame = render(sprite.get());
    EXPECT_TRUE(near(at(frame, 10, 12), kBlack, 0));
    EXPECT_TRUE(near(at(frame, 11, 12), kWhite, 0));
    sprite->setPosition(10.5f, 10);  // half a pixel off: linear filtering mixes neighbours
    frame = render(sprite.get());
    // The centre of pixel 12 is at 12.5, which is 2.0 in the texture, the border between a white
    // and a black column. An even mix is near 127, and the limits leave room for rounding.
    const Color4B mixed = at(frame, 12, 12);
    EXPECT_GT(mixed.r, 60);
    EXPECT_LT(mixed.r, 195);
}

TEST_P(SpriteSheetTest, AnimationPlaysFramesByTime) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/f2.plist"));
    auto* cache = SpriteFrameCache::getInstance();
    // Registers frames already loaded under a second, numbered name, as the name pattern below
    // needs.
    cache->addSpriteFrame(cache->spriteFrameByName("plain.png"), "walk_1.png");
    cache->addSpriteFrame(cache->spriteFrameByName("turned.png"), "walk_2.png");
    cache->addSpriteFrame(cache->spriteFrameByName("trimmed.png"), "walk_3.png");

    LogCapture logs;
    // Number 4 does not exist, and one missing frame makes the result null rather than a shorter
    // animation.
    EXPECT_EQ(Animation::createWithFrameNameFormat("walk_%d.png", 1, 4, 0.1f), nullptr);
    EXPECT_TRUE(logs.contains("walk_4.png"));

    RefPtr<Animation> walk(Animation::createWithFrameNameFormat("walk_%d.png", 1, 3, 0.1f, 2));
    ASSERT_TRUE(walk);
    // Three frames of 0.1 s make 0.3 s for one pass; the animate below plays both loops and so
    // lasts 0.6 s.
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.3f);
    walk->setRestoreOriginalFrame(true);
    RefPtr<Sprite> sprite(Sprite::createWithSpriteFrameName("trimmed.png"));
    RefPtr<Animate> animate(Animate::create(walk.get()));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    animate->startWithTarget(sprite.get());
    // The time t is a fraction of the whole run, which has 3 x 2 = 6 slots. For example 0.2 x 6 =
    // 1.2 is slot 1, walk_2, and 0.55 x 6 = 3.3 is slot 3, the first frame of the second loop. At
    // 1.0 the last frame stays.
    struct Step {
        float t;
        const char* frame;
    } steps[] = {{0.0f, "walk_1.png"},  {0.1f, "walk_1.png"}, {0.2f, "walk_2.png"}, {0.4f, "walk_3.png"},
                 {0.55f, "walk_1.png"}, {0.9f, "walk_3.png"}, {1.0f, "walk_3.png"}};
    for (const auto& s : steps) {
        animate->update(s.t);
        EXPECT_TRUE(sprite->isFrameDisplayed(cache->spriteFrameByName(s.frame))) << "t = " << s.t;
    }
    // walk_3 is itself the trimmed frame. Going back to walk_2 first makes sure that the trimmed
    // frame seen after stop was restored and not left over from the end.
    animate->update(0.2f);
    animate->stop();
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->spriteFrameByName("trimmed.png")));
}

TEST_P(SpriteSheetTest, FilePicturesLetGoOfTheirPixelsOnceLoadedAndReadThemAgain) {
    writePicture("pics/quarters.png", 16, 16,
                 [](int x, int y) { return x < 8 ? (y < 8 ? kRed : kGreen) : kBlue; });
    Texture2D* fromFile = TextureCache::getInstance()->addImage("pics/quarters.png");
    ASSERT_NE(fromFile, nullptr);
    RefPtr<Image> raw(Image::createWithRawData(std::vector<std::uint8_t>(8 * 8 * 4, 200), 8, 8));
    RefPtr<Texture2D> made(Texture2D::createWithImage(raw.get()));
    ASSERT_TRUE(made);
    // The renderer takes the file's picture as it loads; pixels made in memory cannot be read again.
    EXPECT_FALSE(fromFile->holdsPixels());
    EXPECT_TRUE(made->holdsPixels());
    RefPtr<Node> root(Node::create());
    Sprite* sprite = Sprite::createWithTexture(fromFile);
    sprite->setPosition(20, 20);
    root->addChild(sprite);
    Sprite* other = Sprite::createWithTexture(made.get());
    other->setPosition(50, 20);
    root->addChild(other);
    auto first = render(root.get());
    EXPECT_TRUE(near(at(first, 15, 15), kGreen) && near(at(first, 15, 25), kRed));
    EXPECT_FALSE(fromFile->holdsPixels());
    EXPECT_TRUE(made->holdsPixels());
    RefPtr<Image> decoded(Image::createWithFile("pics/quarters.png"));
    EXPECT_EQ(fromFile->getPixels(), decoded->getData());
    auto second = render(root.get());
    EXPECT_TRUE(near(at(second, 15, 15), kGreen) && near(at(second, 15, 25), kRed));
    TextureCache::getInstance()->removeTexture(fromFile);
}

// Pictures left undrawn give back the renderer's copy and their pixels; the next draw reads the file
// again. Changing the file in between shows which copy a draw used.
TEST_P(SpriteSheetTest, IdlePicturesLetGoOfTheRenderersCopyAndAreReadAgainWhenDrawn) {
    // The limit is a static setting that outlasts the test. Restoring it in a destructor also
    // covers an early return from a failed assertion.
    struct IdleFrames {
        ~IdleFrames() { Renderer::setTextureIdleFrames(Renderer::kDefaultTextureIdleFrames); }
    } restore;
    Renderer::setTextureIdleFrames(3);
    writePicture("pics/idle.png", 16, 16, [](int, int) { return kRed; });
    writePicture("pics/busy.png", 16, 16, [](int, int) { return kGreen; });
    writePicture("pics/never.png", 16, 16, [](int, int) { return kBlue; });
    Texture2D* idle = TextureCache::getInstance()->addImage("pics/idle.png");
    Texture2D* busy = TextureCache::getInstance()->addImage("pics/busy.png");
    Texture2D* never = TextureCache::getInstance()->addImage("pics/never.png");
    ASSERT_TRUE(idle && busy && never);
    RefPtr<Sprite> idleSprite(Sprite::createWithTexture(idle));
    idleSprite->setPosition(20, 20);
    RefPtr<Sprite> busySprite(Sprite::createWithTexture(busy));
    busySprite->setPosition(60, 20);
    RefPtr<Node> both(Node::create());
    both->addChild(idleSprite.get());
    both->addChild(busySprite.get());
    auto first = render(both.get());
    EXPECT_TRUE(near(at(first, 20, 20), kRed) && near(at(first, 60, 20), kGreen));

    // New pictures under the same names: only a copy read again shows them.
    writePicture("pics/idle.png", 16, 16, [](int, int) { return kWhite; });
    writePicture("pics/busy.png", 16, 16, [](int, int) { return kWhite; });
    // Four frames without the idle picture exceed the limit of 3, while the busy one is drawn in
    // each of them.
    for (int frame = 0; frame < 4; ++frame) render(busySprite.get());
    EXPECT_FALSE(never->holdsPixels()) << "a picture never drawn lets go of its decoded pixels too";
    auto later = render(both.get());
    EXPECT_TRUE(near(at(later, 20, 20), kWhite)) << "the idle picture is read from its file again";
    EXPECT_TRUE(near(at(later, 60, 20), kGreen)) << "the picture drawn every frame keeps its copy";
    RefPtr<Image> decoded(Image::createWithFile("pics/never.png"));
    // Pixels let go without a draw can also be read back from the file.
    EXPECT_EQ(never->getPixels(), decoded->getData());

    // 0 keeps everything.
    Renderer::setTextureIdleFrames(0);
    // The file now differs from the white copy that the last draw used. Eight frames would be well
    // over the former limit, so white in the end shows that the copy was kept.
    writePicture("pics/idle.png", 16, 16, [](int, int) { return kBlue; });
    for (int frame = 0; frame < 8; ++frame) render(busySprite.get());
    EXPECT_TRUE(near(at(render(idleSprite.get()), 20, 20), kWhite));
}

// Runs each TEST_P of this suite once per backend, with backendName supplying the ending of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Backends, SpriteSheetTest,
                         ::testing::Values(RenderBackend::Accelerated, RenderBackend::Software,
                                           RenderBackend::Gles2),
                         backendName);

}  // namespace
}  // namespace drawtest
