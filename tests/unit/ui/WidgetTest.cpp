// Labels and number widgets: glyph widths and rows of the number sprites, the bar's clamping, the
// page dots, the outlined labels.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"
#include "ui/GameLabel.h"
#include "ui/GameSpriteNumber.h"
#include "ui/PagePointControl.h"
#include "ui/ProgressBarControl.h"
#include "ui/SpriteNum.h"
#include "ui/StrokeLabelTTF.h"

namespace {
// A strip of 13 rows, row r filled with red = 10 * r, so a drawn glyph tells its row.
engine::Texture2D* rowStrip(int glyphW, int glyphH, int rows) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(glyphW * glyphH * rows * 4));
    for (int y = 0; y < glyphH * rows; ++y)
        for (int x = 0; x < glyphW; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * glyphW + x) * 4)];
            // Whole-number division gives the same row for every line of a glyph, counted from the
            // first line of the image data. The highest of 13 rows gives 120, which fits into a
            // byte.
            p[0] = static_cast<std::uint8_t>(10 * (y / glyphH));
            p[1] = 0;
            p[2] = 200;
            p[3] = 255;
        }
    // The pixels are moved into the image, so rgba must not be used after this.
    engine::RefPtr<engine::Image> image(
        engine::Image::createWithRawData(std::move(rgba), glyphW, glyphH * rows));
    return engine::Texture2D::createWithImage(image.get());
}

// The glyph rows a number sprite shows, read from the middle of each glyph cell.
std::vector<int> shownRows(engine::Sprite* number, float cellWidth, int cells) {
    const engine::Size size = number->getContentSize();
    engine::RefPtr<engine::RenderTexture> target =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // With its lower left corner at (0, 0) the sprite fills the target exactly. The caller's
    // sprite keeps this anchor and position afterwards.
    number->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    number->setPosition(0, 0);
    target->beginWithClear(0, 0, 0, 0);
    number->visit();
    target->end();
    engine::RefPtr<engine::Image> image(target->newImage());
    std::vector<int> rows;
    for (int i = 0; i < cells; ++i) {
        // For cells 33 wide the columns read are 16, 49 and 82, well away from the glyph edges.
        const engine::Color4B c = image->getPixel(static_cast<int>(i * cellWidth + cellWidth / 2), 5);
        // Adding 5 before dividing rounds to the nearest row, so a red value that drawing has
        // shifted slightly, such as 78 for 80, still gives row 8.
        rows.push_back((c.r + 5) / 10);
    }
    return rows;
}
}  // namespace

class WidgetTest : public UiTestScene {};

TEST_F(WidgetTest, GameSpriteNumberPrefixThenDigitsByCharacterCode) {
    TextureInfo coin{33, 38, 0, 0, 1, 0};
    engine::Texture2D* strip = rowStrip(33, 38, 13);
    engine::RefPtr<GameSpriteNumber> n = GameSpriteNumber::create(25, coin, strip);
    ASSERT_TRUE(n);
    EXPECT_FLOAT_EQ(n->getContentSize().width, 99);
    EXPECT_FLOAT_EQ(n->getContentSize().height, 38);
    // The prefix is row 1, and each digit's row is its character code less 45: '2' is 50 and gives
    // 5, '5' is 53 and gives 8.
    EXPECT_EQ(shownRows(n.get(), 33, 3), (std::vector<int>{1, 5, 8}));
    engine::RefPtr<GameSpriteNumber> negative = GameSpriteNumber::create(-7, coin, strip);
    EXPECT_FLOAT_EQ(negative->getContentSize().width, 99);
    // The minus sign follows the same rule: its code 45 gives row 0, and '7' with code 55 gives
    // row 10. It comes after the prefix and takes a full cell, so the width is again 3 * 33 = 99.
    EXPECT_EQ(shownRows(negative.get(), 33, 3), (std::vector<int>{1, 0, 10}));
    // The cast picks the texture overload, since a bare nullptr could also be meant for the file
    // name.
    EXPECT_EQ(GameSpriteNumber::create(5, coin, static_cast<engine::Texture2D*>(nullptr)), nullptr);
    EXPECT_EQ(GameSpriteNumber::create(5, coin, std::string()), nullptr);
    EXPECT_EQ(GameSpriteNumber::create(5, coin, std::string("UIElement/UINumber/Missing.png")), nullptr);
}

TEST_F(WidgetTest, SpriteNumWidthFollowsTheSpacing) {
    TextureInfo jump{33, 38, 0, 0, 0, 3};
    engine::Texture2D* strip = rowStrip(33, 38, 13);
    struct Case {
        int number;
        float spacing, width;
    } cases[] = {{25, -5, 61}, {25, 5, 71}, {7, -5, 33}, {7, 40, 33}, {1000, 0, 132}};
    for (const Case& c : cases) {
        engine::RefPtr<SpriteNum> n = SpriteNum::create(c.number, c.spacing, jump, strip);
        ASSERT_TRUE(n);
        EXPECT_FLOAT_EQ(n->getContentSize().width, c.width) << c.number << " spacing " << c.spacing;
    }
    engine::RefPtr<SpriteNum> n = SpriteNum::create(25, 0, jump, strip);
    // There is no prefix here, so the first cell already holds the '2'.
    EXPECT_EQ(shownRows(n.get(), 33, 2), (std::vector<int>{5, 8}));
}

TEST_F(WidgetTest, ProgressBarClampsAndMovesItsLimits) {
    engine::RefPtr<ProgressBarControl> bar = ProgressBarControl::createWithSprites(
        engine::Sprite::createWithSpriteFrameName("VolumeSliderBackground.png"),
        engine::Sprite::createWithSpriteFrameName("VolumeSliderProgress.png"));
    ASSERT_TRUE(bar);
    bar->setMaxValue(100);
    // A value above the maximum counts as the maximum, so the progress picture shows its full 300
    // points.
    bar->setValue(150);
    EXPECT_FLOAT_EQ(bar->getPercent(), 1.0f);
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getTextureRect().size.width, 300);
    bar->setValue(-10);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.0f);
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getTextureRect().size.width, 0);
    // A quarter of the range shows a quarter of the picture: 0.25 * 300 = 75.
    bar->setValue(25);
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getTextureRect().size.width, 75);
    bar->setMinValue(0);
    // Setting the maximum to the minimum would leave an empty range to divide by, so the minimum
    // moves down to -1.
    bar->setMaxValue(0);
    EXPECT_FLOAT_EQ(bar->getMinValue(), -1);
    EXPECT_EQ(ProgressBarControl::createWithSprites(nullptr, engine::Sprite::create()), nullptr);
}

TEST_F(WidgetTest, PageDotsOnePerPage) {
    // The dots come from one sheet in the game; here too.
    engine::Texture2D* sheet = plainTexture(48, 24);
    // These two replace the frames that the fixture registered under the same names, each of which
    // has its own texture.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 24, 24)), "PagePointA.png");
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(sheet, engine::Rect(24, 0, 24, 24)), "PagePointB.png");
    // Seven items at three to a page need three pages, the last holding one item.
    engine::RefPtr<PagePointControl> dots = PagePointControl::create(7, 3);
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->getPageCount(), 3);
    // Whole numbers count items from 1, so item 3 is the last on page 0 and item 4 the first on
    // page 1.
    dots->setCurPagePoint(3);
    EXPECT_EQ(dots->getCurrentPage(), 0);
    dots->setCurPagePoint(4);
    EXPECT_EQ(dots->getCurrentPage(), 1);
    // The highlight is centred on its dot: one dot of 24 points to its left plus half of its own
    // width gives 36.
    EXPECT_FLOAT_EQ(dots->getHighlight()->getPositionX(), 24 + 12);
    // A value of 1.0f stands for the end of the list, not for item 1, and so selects the last
    // page.
    dots->setCurPagePoint(1.0f);
    EXPECT_EQ(dots->getCurrentPage(), 2);
    dots->setCurPagePoint(1.5f);
    // After 1.5f and then 0.0f the control is still on the last page.
    dots->setCurPagePoint(0.0f);
    EXPECT_EQ(dots->getCurrentPage(), 2);
    // Three items fit on one page of five, and the control then has a single child.
    engine::RefPtr<PagePointControl> single = PagePointControl::create(3, 5);
    EXPECT_EQ(single->getPageCount(), 1);
    EXPECT_EQ(single->getChildrenCount(), 1u);
    EXPECT_EQ(PagePointControl::create(0, 5), nullptr);
}

TEST_F(WidgetTest, OutlinedLabels) {
    engine::RefPtr<GameLabel> bmf =
        GameLabel::create("x", GameLabel_BMFont, "UIElement/Font/Missing.fnt", 25);
    EXPECT_FALSE(bmf) << "a bitmap font that cannot load fails the label";
    engine::RefPtr<GameLabel> ttf =
        GameLabel::create("Lucky wheel", GameLabel_TTF, "Font/HanYiYaYa.TTF", 25, engine::Size::ZERO,
                          engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER, 2);
    ASSERT_TRUE(ttf);
    ASSERT_TRUE(ttf->getOutline());
    // The outline is 2 points thick on both sides, which adds 4 to the text's width before
    // rounding up.
    EXPECT_FLOAT_EQ(ttf->getOutline()->getContentSize().width, std::ceil(ttf->getContentSize().width + 4));
    // The width is saved first because setString resizes the label in place.
    const float before = ttf->getContentSize().width;
    ttf->setString("Lucky wheel, spin again");
    EXPECT_GT(ttf->getContentSize().width, before);
    // The label takes its size from the text label inside it, so the two must still agree after
    // the text has changed.
    EXPECT_EQ(ttf->getContentSize(), ttf->TTFpointer()->getContentSize());
    EXPECT_FALSE(GameLabel::create("x", 2, "Font/HanYiYaYa.TTF", 25));

    engine::RefPtr<StrokeLabelTTF> stroke = StrokeLabelTTF::create("Level up!", "Font/HanYiYaYa.TTF", 30, 2);
    ASSERT_TRUE(stroke);
    // The create call itself accounts for the first build, so the counts below start from 1.
    EXPECT_EQ(stroke->getBuildCount(), 1);
    stroke->setString("Level up!");
    stroke->setColor(engine::Color3B::WHITE);
    EXPECT_EQ(stroke->getBuildCount(), 1) << "the same text and colour do not rebuild";
    // A text that really differs costs exactly one more build.
    stroke->setString("Level 2");
    EXPECT_EQ(stroke->getBuildCount(), 2);
}
