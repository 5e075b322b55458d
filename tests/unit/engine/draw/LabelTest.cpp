/*
 * Checks the layout of bitmap-font labels and the rendering of TrueType labels. The bitmap tests
 * use a tiny font written out by SetUp(), so expected sizes and sprite positions can be worked out
 * by hand from its metrics. The TrueType tests depend on real faces and therefore check ranges,
 * either on the content size or on the inked area that inkBounds() finds in the label's texture.
 * Font caches are shared by the whole process, so LabelTest empties them before and after its
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/draw/FontTable.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"

namespace drawtest {
namespace {

// Character ids are code points: 65 is 'A', 86 is 'V', 105 is 'i' and 32 is the space. The layout
// figures below follow from these advances, offsets and the line height of 16, so a change here
// changes them too.
const char* kFnt =
    R"(info face="Test" size=16 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=16 base=13 scaleW=64 scaleH=64 pages=1 packed=0
page id=0 file="test.png"
chars count=4
char id=65   x=0  y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15
char id=86   x=10 y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=11 page=0 chnl=15
char id=105  x=20 y=0 width=4  height=12 xoffset=1 yoffset=2 xadvance=6  page=0 chnl=15
char id=32   x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15
kernings count=1
kerning first=65  second=86  amount=-2
)";

class LabelTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp() only returns from that function, so it has to be checked here
        // before going on.
        if (IsSkipped()) return;
        // Each test writes its own font files under the same names, and a cached font from an
        // earlier test would hide them.
        BMFontConfiguration::purgeCache();
        FontTable::getInstance()->reset();
        writePicture("fonts/test.png", 64, 64, [](int, int) { return kWhite; });
        writeText("fonts/test.fnt", kFnt);
    }
    void TearDown() override {
        // GoogleTest calls TearDown() even after a skipped SetUp(), so this also runs when no font
        // was ever loaded.
        BMFontConfiguration::purgeCache();
        FontTable::getInstance()->reset();
        RenderFixture::TearDown();
    }
};

// Inked bounds of a label's texture: {minX, minY, maxX, maxY} in pixels from the top left.
std::array<int, 4> inkBounds(const Texture2D* texture) {
    // Starts as an inverted box, with the minimums at the texture size and the maximums at -1, so
    // the first inked pixel sets all four values. A texture without ink returns this start value.
    std::array<int, 4> b{texture->getPixelsWide(), texture->getPixelsHigh(), -1, -1};
    // Pixels take 4 bytes with alpha last: in a texture 2 wide, pixel (1, 0) has its alpha at (0 *
    // 2 + 1) * 4 + 3 = 7. Alpha of 64 or less does not count as ink, which leaves out the faintest
    // edge pixels.
    for (int y = 0; y < texture->getPixelsHigh(); ++y)
        for (int x = 0; x < texture->getPixelsWide(); ++x)
            if (texture->getPixels()[(static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4 + 3] >
                64) {
                b[0] = std::min(b[0], x);
                b[1] = std::min(b[1], y);
                b[2] = std::max(b[2], x);
                b[3] = std::max(b[3], y);
            }
    return b;
}

TEST_P(LabelTest, BitmapFontParsing) {
    RefPtr<BMFontConfiguration> font(BMFontConfiguration::create("fonts/test.fnt"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getLineHeight(), 16);
    EXPECT_EQ(font->getBase(), 13);
    EXPECT_EQ(font->getFace(), "Test");
    // The font file names its page "test.png"; the name is resolved against the folder of the font
    // file.
    EXPECT_EQ(font->getPages().at(0), "fonts/test.png");
    EXPECT_EQ(font->glyphCount(), 4u);
    ASSERT_NE(font->glyph('V'), nullptr);
    EXPECT_EQ(font->glyph('V')->x, 10);
    EXPECT_EQ(font->glyph('V')->xAdvance, 11);
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    // Kerning depends on the order of the pair, and a pair that is not listed gives 0.
    EXPECT_EQ(font->kerning('V', 'A'), 0);
    EXPECT_EQ(font->glyph('Z'), nullptr);
}

TEST_P(LabelTest, BitmapFontLayout) {
    // An 'A' has its centre at offset 1 + half of width 10 = 6 from the pen, and on the bottom
    // line at 16 - 2 - 12/2 = 8 above the label's lower edge. "AA AA" needs 12 + 12 + 5 + 12 + 12
    // = 53, more than 30, so it wraps into lines of 24. The 6 left over move the first letter to
    // 12 when right-aligned and to 9 when centred.
    struct Case {
        const char* text;
        float width;
        TextHAlignment alignment;
        Size size;
        // centre x of the first sprite, and y of the last
        float firstX, lastY;
    } cases[] = {
        {"AV", 0, TextHAlignment::LEFT, {21, 16}, 6, 8},        // 12 - 2 kerning + 11
        {"A\nA", 0, TextHAlignment::LEFT, {12, 32}, 6, 8},      // second line below
        {"AA AA", 30, TextHAlignment::LEFT, {30, 32}, 6, 8},    // wraps at the space
        {"AA AA", 30, TextHAlignment::RIGHT, {30, 32}, 12, 8},  // lines pushed right by 30 - 24
        {"AA AA", 30, TextHAlignment::CENTER, {30, 32}, 9, 8},
        {"AAAA", 30, TextHAlignment::LEFT, {30, 32}, 6, 8},  // a long word is cut
        {"Ai ", 0, TextHAlignment::LEFT, {18, 16}, 6, 8},    // trailing space ignored
        {"", 0, TextHAlignment::LEFT, {0, 16}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<LabelBMFont> label(LabelBMFont::create(c.text, "fonts/test.fnt", c.width, c.alignment));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), c.size);
        // A negative firstX marks the case without sprites. Empty text still has the height of one
        // line.
        if (c.firstX < 0) {
            EXPECT_EQ(label->getChildrenCount(), 0u);
            continue;
        }
        // Letter sprites are tagged with their character index, starting at 0.
        ASSERT_NE(label->getChildByTag(0), nullptr);
        EXPECT_FLOAT_EQ(label->getChildByTag(0)->getPositionX(), c.firstX);
        EXPECT_FLOAT_EQ(label->getChildren().back()->getPositionY(), c.lastY);
    }
    // The V of "AV" sits 10 right of the pen start (12 - 2).
    RefPtr<LabelBMFont> av(LabelBMFont::create("AV", "fonts/test.fnt"));
    // The pen stands at 12 - 2 = 10 for the V, whose offset is 0 and half width 5, which gives 15.
    EXPECT_FLOAT_EQ(av->getChildByTag(1)->getPositionX(), 15);
    av->setString("A\nA");
    EXPECT_EQ(av->getContentSize(), Size(12, 32));
    // After the new layout the first 'A' is on the upper of two lines, at 32 - 2 - 6 = 24.
    EXPECT_FLOAT_EQ(av->getChildByTag(0)->getPositionY(), 24);
}

TEST_P(LabelTest, BitmapFontColourAndScale) {
    // At a factor of 2 the font's pixel metrics are halved: 21 x 16 becomes 10.5 x 8.
    Director::getInstance()->setContentScaleFactor(2.0f);
    RefPtr<LabelBMFont> label(LabelBMFont::create("AV", "fonts/test.fnt"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(10.5f, 8));
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(100);
    auto* letter = label->getChildByTag(0);
    EXPECT_EQ(letter->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(letter->getDisplayedOpacity(), 100);
    // The third letter did not exist when the colour was set, so the label has to pass its colour
    // on to sprites it makes later.
    label->setString("AVA");
    EXPECT_EQ(label->getChildByTag(2)->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_P(LabelTest, BadBitmapFontsYieldNull) {
    // Each variant damages one thing only. Here the "common" line gets an unknown name, so the
    // line metrics are missing.
    const std::string noCommon = std::string(kFnt).replace(std::string(kFnt).find("common"), 6, "commun");
    std::string badChar = kFnt;
    // The value begins with a digit but is not a number, so it must be rejected and not read as 1.
    badChar.replace(badChar.find("width=10 height=12 xoffset=1"), 8, "width=1x");
    std::string missingPage = kFnt;
    missingPage.replace(missingPage.find("test.png"), 8, "gone.png");
    writeText("fonts/nocommon.fnt", noCommon);
    writeText("fonts/badchar.fnt", badChar);
    writeText("fonts/missingpage.fnt", missingPage);
    // The explicit length is needed because the first byte is NUL, which would otherwise end the
    // string at once.
    writeText("fonts/binary.fnt", std::string("\x00\x01\x02", 3));
    for (const char* file : {"fonts/nocommon.fnt", "fonts/badchar.fnt", "fonts/missingpage.fnt",
                             "fonts/binary.fnt", "fonts/absent.fnt"}) {
        SCOPED_TRACE(file);
        // Created anew for each file, so every failure has to log its own message.
        LogCapture logs;
        EXPECT_EQ(LabelBMFont::create("AV", file), nullptr);
        EXPECT_TRUE(logs.contains("[LabelBMFont]"));
    }
}

TEST_P(LabelTest, TrueTypeAlignment) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // expectations on the inked box inside a 200 x 60 texture
        std::function<bool(const std::array<int, 4>&)> check;
        const char* what;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, [](auto& b) { return b[0] < 10 && b[1] < 15; },
         "left top"},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, [](auto& b) { return b[2] > 185 && b[3] > 45; },
         "right bottom"},
        {TextHAlignment::CENTER, TextVAlignment::CENTER,
         [](auto& b) {
             // The middle of the ink may be up to 8 pixels from the middle of the box at (100,
             // 30), which leaves room for the shape of the glyphs.
             return std::abs((b[0] + b[2]) / 2 - 100) < 8 && std::abs((b[1] + b[3]) / 2 - 30) < 8;
         },
         "centre"},
    };
    for (const auto& c : cases) {
        RefPtr<LabelTTF> label(LabelTTF::create("Hi there", "Helvetica", 20, Size(200, 60), c.h, c.v));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), Size(200, 60));
        // The content size is the same for all three cases, so only the position of the ink in the
        // texture shows the alignment. Rows count from the top, hence large y values for BOTTOM.
        const auto bounds = inkBounds(label->getTexture());
        EXPECT_TRUE(c.check(bounds)) << c.what << ": ink " << bounds[0] << "," << bounds[1] << " .. "
                                     << bounds[2] << "," << bounds[3];
    }
}

TEST_P(LabelTest, TrueTypeSizesAndWrapping) {
    RefPtr<LabelTTF> line(LabelTTF::create("Hello", "Font/HanYiYaYa.TTF", 20));
    ASSERT_TRUE(line);
    // Serves as the measure for the checks below, also for labels that ask for another font name,
    // so those use lower bounds on the height.
    const Size one = line->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_GT(one.height, 15);
    line->setString("Hello\nHello");
    EXPECT_FLOAT_EQ(line->getContentSize().height, one.height * 2);
    EXPECT_FLOAT_EQ(line->getContentSize().width, one.width);

    // A height of 0 leaves the label free to grow downwards, while the width stays fixed at 60
    // even if the lines are shorter.
    RefPtr<LabelTTF> wrapped(
        LabelTTF::create("aaa bbb ccc ddd", "Helvetica", 20, Size(60, 0), TextHAlignment::LEFT));
    EXPECT_EQ(wrapped->getContentSize().width, 60);
    EXPECT_GE(wrapped->getContentSize().height, one.height * 3);
    // A word wider than the box is cut, also when it opens the text.
    for (const char* text : {"aaaaaaaaaaaaaaaaaaaaaaaa", "bb aaaaaaaaaaaaaaaaaaaaaaaa"}) {
        RefPtr<LabelTTF> cut(LabelTTF::create(text, "Helvetica", 20, Size(60, 0), TextHAlignment::LEFT));
        EXPECT_EQ(cut->getContentSize().width, 60) << text;
        EXPECT_GE(cut->getContentSize().height, one.height * 3) << text;
    }
    // Six characters of three UTF-8 bytes each, with no space between them, so a line break has to
    // be possible between any two characters.
    const std::string cjk =
        "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD";  // 你好你好你好
    RefPtr<LabelTTF> chinese(LabelTTF::create(cjk, "Helvetica", 20, Size(50, 0), TextHAlignment::LEFT));
    EXPECT_GE(chinese->getContentSize().height, one.height * 2);

    RefPtr<LabelTTF> empty(LabelTTF::create("", "Helvetica", 20));
    ASSERT_TRUE(empty);
    // Empty text gives a valid label of size 0 x 0, unlike the bitmap label, which keeps its line
    // height.
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));

    Director::getInstance()->setContentScaleFactor(2.0f);
    RefPtr<LabelTTF> sharp(LabelTTF::create("Hello", "Font/HanYiYaYa.TTF", 20));
    // With a content scale of 2 the label keeps its size in design units while its texture has
    // about twice the pixels. The tolerances allow for glyph widths that do not scale exactly.
    EXPECT_NEAR(sharp->getContentSize().width, one.width, 2);
    EXPECT_NEAR(sharp->getTexture()->getPixelsWide(), one.width * 2, 4);
}

TEST_P(LabelTest, TrueTypeFontsComeThroughTheReadFilter) {
    // The package holds a scrambled copy of the face the table maps "Helvetica" to.
    std::ifstream in(FontTable::systemFallbackFile(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string face((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(face.empty());
    // XOR with the same value in the filter below restores the face, so the file is usable only
    // when it is read through the filter.
    for (auto& ch : face) ch = static_cast<char>(ch ^ 0x5A);
    writeText("Font/DejaVuSans.ttf", face);
    FileUtils::getInstance()->setReadFilter([](std::vector<unsigned char>& bytes, const std::string&) {
        for (auto& b : bytes) b ^= 0x5A;
    });
    LogCapture logs;
    RefPtr<LabelTTF> label(LabelTTF::create("Scrambled", "Helvetica", 18));
    ASSERT_TRUE(label);
    // A label alone would prove little, since a fallback face could have produced it too; the
    // absence of this message shows that the packaged face was used.
    EXPECT_FALSE(logs.contains("[FontTable]"));  // no fallback was needed

    writeText("Font/Broken.ttf", "not a font at all");
    // Without the filter the broken file is read as it was written. A font that is mapped to an
    // existing but unusable file gives null and a log entry.
    FileUtils::getInstance()->setReadFilter(nullptr);
    FontTable::getInstance()->setFontFile("Broken", "Font/Broken.ttf");
    EXPECT_EQ(LabelTTF::create("x", "Broken", 18), nullptr);
    EXPECT_TRUE(logs.contains("[LabelTTF]"));
}

INSTANTIATE_TEST_SUITE_P(Backends, LabelTest, ::testing::Values(RenderBackend::Software), backendName);

// A process's first label may come before anything has touched the font table, whose first use
// empties the open-font cache under the label's feet.
class FirstLabelTest : public RenderFixture {};

TEST_P(FirstLabelTest, MadeBeforeTheFontTableIsFirstUsed) {
    // Nothing may touch FontTable before this call, which is why the test does not derive from
    // LabelTest, whose SetUp() resets the table. The situation arises only when this is the first
    // test in its process to use the table.
    RefPtr<LabelTTF> label(LabelTTF::create("First", "Helvetica", 20));
    ASSERT_TRUE(label);
    EXPECT_GT(label->getContentSize().width, 20);
}

INSTANTIATE_TEST_SUITE_P(Backends, FirstLabelTest, ::testing::Values(RenderBackend::Software), backendName);

}  // namespace
}  // namespace drawtest
