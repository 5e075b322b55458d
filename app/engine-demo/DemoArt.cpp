#include "DemoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "Canvas.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"

using engine::Color4F;

namespace {

struct FrameEntry {
    std::string name;
    int x, y, w, h;  // in the sheet (logical size, before turning)
    bool rotated;
    int offsetX, offsetY;  // sheet offset: trimmed centre minus original centre, y up
    int sourceW, sourceH;
};

// One walking pose of the zombie (48 x 64), `phase` 0..3.
Canvas zombie(int phase) {
    Canvas c(48, 64);
    // Gives 0, 6, 0 and -6 for the four phases. The legs move in opposite directions: at phase 1
    // they stand at x 22 and 19, at phase 3 at 10 and 31.
    const float swing = std::sin(phase * 1.5707963f) * 6.0f;
    const Color4F trousers(0.25f, 0.22f, 0.35f, 1), trousersDark(0.15f, 0.13f, 0.22f, 1);
    // Later shapes cover earlier ones, so the order runs from back to front: legs, body, arms,
    // head, face.
    c.fillRoundRect(16 + swing, 44, 7, 19, 3, trousers, trousersDark);
    c.fillRoundRect(25 - swing, 44, 7, 19, 3, trousers, trousersDark);
    c.fillRoundRect(13, 24, 22, 24, 6, Color4F(0.55f, 0.32f, 0.22f, 1), Color4F(0.35f, 0.18f, 0.12f, 1));
    c.strokeRoundRect(13, 24, 22, 24, 6, 1.5f, Color4F(0.15f, 0.08f, 0.05f, 1));
    // The cosine gives 2, 0, -2 and 0, so the arms are furthest from rest when the legs are not.
    // Without it phases 0 and 2 would look the same.
    const float reach = std::cos(phase * 1.5707963f) * 2.0f;
    c.fillRoundRect(28, 27 + reach, 18, 6, 3, Color4F(0.55f, 0.78f, 0.35f, 1),
                    Color4F(0.38f, 0.6f, 0.22f, 1));
    c.fillRoundRect(26, 33 - reach, 18, 6, 3, Color4F(0.5f, 0.72f, 0.3f, 1), Color4F(0.34f, 0.55f, 0.2f, 1));
    c.fillCircle(24, 14, 11, Color4F(0.7f, 0.9f, 0.45f, 1), Color4F(0.38f, 0.62f, 0.22f, 1));
    c.strokeCircle(24, 14, 11, 1.5f, Color4F(0.12f, 0.25f, 0.05f, 1));
    c.fillCircle(20, 12, 3.2f, Color4F(1, 1, 1, 1), Color4F(0.9f, 0.9f, 0.85f, 1));
    c.fillCircle(29, 12, 3.2f, Color4F(1, 1, 1, 1), Color4F(0.9f, 0.9f, 0.85f, 1));
    // The pupils shift right by one pixel in odd phases.
    c.fillCircle(21 + phase % 2, 12.5f, 1.4f, Color4F(0.8f, 0, 0, 1), Color4F(0.5f, 0, 0, 1));
    c.fillCircle(30 + phase % 2, 12.5f, 1.4f, Color4F(0.8f, 0, 0, 1), Color4F(0.5f, 0, 0, 1));
    c.fillRoundRect(19, 18.5f, 11, 2.5f, 1, Color4F(0.2f, 0.05f, 0.05f, 1), Color4F(0.2f, 0.05f, 0.05f, 1));
    return c;
}

std::string frameDict(const FrameEntry& f) {
    std::ostringstream s;
    // The trimmed rectangle is measured from the top left of the original picture, while the
    // offset is between centres with y up, hence the opposite signs. The gem, 32 wide out of 48
    // with offset 0, starts at (48 - 32) / 2 = 8.
    const int trimX = (f.sourceW - f.w) / 2 + f.offsetX;
    const int trimY = (f.sourceH - f.h) / 2 - f.offsetY;
    s << "    <key>" << f.name << "</key>\n    <dict>\n"
      << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.w << "," << f.h
      << "}}</string>\n"
      << "      <key>offset</key><string>{" << f.offsetX << "," << f.offsetY << "}</string>\n"
      << "      <key>rotated</key>" << (f.rotated ? "<true/>" : "<false/>") << "\n"
      << "      <key>sourceColorRect</key><string>{{" << trimX << "," << trimY << "},{" << f.w << "," << f.h
      << "}}</string>\n"
      << "      <key>sourceSize</key><string>{" << f.sourceW << "," << f.sourceH
      << "}</string>\n    </dict>\n";
    return s.str();
}

bool save(const Canvas& canvas, const std::string& path) {
    if (canvas.image()->saveToFile(path)) return true;
    engine::log(engine::LogLevel::Error, "EngineDemo", "cannot write %s", path.c_str());
    return false;
}

}  // namespace

// The font is not attempted when the sheet could not be written.
bool DemoArt::writeAll(const std::string& folder) {
    return writeSheet(folder) && writeBitmapFont(folder);
}

// Slots are assigned by hand. Every copyFrom needs a frames entry with the same position, and a
// new picture must stay clear of the existing slots and within 256 x 192.
bool DemoArt::writeSheet(const std::string& folder) {
    Canvas sheet(256, 192);
    std::vector<FrameEntry> frames;
    // The first three poses stand side by side at x 0, 48 and 96.
    for (int i = 0; i < 3; ++i) {
        sheet.copyFrom(zombie(i), i * 48, 0);
        frames.push_back({"zombie_" + std::to_string(i) + ".png", i * 48, 0, 48, 64, false, 0, 0, 48, 64});
    }
    // The last pose is stored turned, as packing tools do to save space.
    sheet.copyTurnedFrom(zombie(3), 192, 0);
    // Position 192 plus the turned width of 64 ends exactly at the sheet's right edge.
    frames.push_back({"zombie_3.png", 192, 0, 48, 64, true, 0, 0, 48, 64});

    Canvas star(32, 32);
    star.fillStar(16, 16.5f, 15, 6.5f, Color4F(1, 1, 0.8f, 1), Color4F(1, 0.7f, 0.1f, 1));
    sheet.copyFrom(star, 0, 64);
    frames.push_back({"star.png", 0, 64, 32, 32, false, 0, 0, 32, 32});

    // A gem trimmed out of a 48 x 48 picture (its transparent border removed).
    Canvas gem(32, 32);
    gem.fillCircle(16, 16, 14, Color4F(0.7f, 0.95f, 1, 1), Color4F(0.1f, 0.45f, 0.9f, 1));
    // The highlight fades by alpha alone, so the blue disc shows through towards its rim.
    gem.fillCircle(11, 10, 4, Color4F(1, 1, 1, 0.9f), Color4F(1, 1, 1, 0));
    sheet.copyFrom(gem, 32, 64);
    // The source size of 48 is what marks the frame as trimmed; offset 0 says the cut was even on
    // both sides.
    frames.push_back({"gem.png", 32, 64, 32, 32, false, 0, 0, 48, 48});

    Canvas board(48, 48);
    board.fillRoundRect(1, 1, 46, 46, 12, Color4F(0.98f, 0.9f, 0.7f, 1), Color4F(0.85f, 0.68f, 0.42f, 1));
    board.strokeRoundRect(1, 1, 46, 46, 12, 3, Color4F(0.45f, 0.27f, 0.1f, 1));
    board.strokeRoundRect(6, 6, 36, 36, 8, 1, Color4F(1, 1, 1, 0.6f));
    sheet.copyFrom(board, 64, 64);
    frames.push_back({"board.png", 64, 64, 48, 48, false, 0, 0, 48, 48});

    Canvas ring(64, 64);
    ring.strokeCircle(32, 32, 26, 10, Color4F(0.3f, 1, 0.5f, 1));
    ring.strokeCircle(32, 32, 26, 2, Color4F(1, 1, 1, 0.5f));
    sheet.copyFrom(ring, 112, 64);
    frames.push_back({"ring.png", 112, 64, 64, 64, false, 0, 0, 64, 64});

    Canvas spark(16, 16);
    // White throughout, with only the alpha falling off, so the spark keeps its colour up to its
    // soft edge.
    spark.fillCircle(8, 8, 7.5f, Color4F(1, 1, 1, 1), Color4F(1, 1, 1, 0));
    sheet.copyFrom(spark, 176, 64);
    frames.push_back({"spark.png", 176, 64, 16, 16, false, 0, 0, 16, 16});

    // Both bars use the same frame size and the fill is inset by two more pixels, so placing them
    // at one position leaves the back showing as a border.
    Canvas barBack(128, 20), barFill(128, 20);
    barBack.fillRoundRect(0.5f, 0.5f, 127, 19, 9, Color4F(0.15f, 0.12f, 0.2f, 1),
                          Color4F(0.3f, 0.26f, 0.36f, 1));
    barFill.fillRoundRect(2.5f, 2.5f, 123, 15, 7, Color4F(1, 0.55f, 0.55f, 1), Color4F(0.8f, 0.1f, 0.15f, 1));
    sheet.copyFrom(barBack, 0, 128);
    sheet.copyFrom(barFill, 0, 148);
    frames.push_back({"bar_back.png", 0, 128, 128, 20, false, 0, 0, 128, 20});
    frames.push_back({"bar_fill.png", 0, 148, 128, 20, false, 0, 0, 128, 20});

    if (!save(sheet, folder + "demo-sheet.png")) return false;
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  "
             "<key>frames</key>\n  <dict>\n";
    for (const auto& f : frames) plist << frameDict(f);
    // The texture name and size repeat those of the saved canvas and must follow any change there.
    plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n"
          << "    <key>textureFileName</key><string>demo-sheet.png</string>\n"
          << "    <key>size</key><string>{256,192}</string>\n  </dict>\n</dict>\n</plist>\n";
    return engine::FileUtils::getInstance()->writeStringToFile(folder + "demo-sheet.plist", plist.str());
}

bool DemoArt::writeBitmapFont(const std::string& folder) {
    // Glyphs rendered once with the TTF engine, then gilded and outlined into a page.
    const std::string characters = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!:.";
    // Room added on all four sides of a glyph, and also the reach of the outline scan below.
    const int outline = 2;
    Canvas page(512, 256);
    std::ostringstream chars;
    int penX = 0, penY = 0, rowHeight = 0, lineHeight = 0, count = 0;
    // Walks bytes, so the character list has to stay single-byte.
    for (char ch : characters) {
        engine::RefPtr<engine::LabelTTF> glyph(
            engine::LabelTTF::create(std::string(1, ch), "DFPBuDingW12-GB", 30));
        if (!glyph) return false;
        engine::Texture2D* t = glyph->getTexture();
        // A label may come without a texture. It then gets a width of 10 and draws nothing, its
        // entry has size 0 x 0, and it still advances the text by 11.
        const int gw = t ? t->getPixelsWide() : 10;
        const int gh = t ? t->getPixelsHigh() : static_cast<int>(glyph->getContentSize().height);
        const int w = gw + outline * 2, h = gh + outline * 2;
        lineHeight = std::max(lineHeight, h);
        // Fills the page row by row. A glyph 24 wide at penX 490 would end at 514, past 512, so it
        // starts a new row below the tallest glyph of the current one. Only the width triggers a
        // wrap: a longer character list or bigger font may need a taller page, since blend drops
        // pixels below the bottom.
        if (penX + w > page.width()) {
            penX = 0;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, h);
        if (t) {
            // Reads the alpha byte of a glyph pixel. Returning 0 outside the glyph lets the
            // outline scan run past its edges.
            auto alphaAt = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= gw || y >= gh) return 0.0f;
                return t->getPixels()[(static_cast<std::size_t>(y) * gw + x) * 4 + 3] / 255.0f;
            };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The outline is the glyph grown by two pixels: the strongest alpha among the
                    // neighbours. The limit of 5 leaves out just the four corners of the 5 x 5
                    // square, which rounds the result.
                    float ring = 0;
                    for (int dy = -outline; dy <= outline; ++dy)
                        for (int dx = -outline; dx <= outline; ++dx)
                            if (dx * dx + dy * dy <= outline * outline + 1)
                                ring = std::max(ring, alphaAt(x - outline + dx, y - outline + dy));
                    // The dark outline goes down first and the gold on top, so the soft edges of
                    // the letter mix with the outline rather than with transparency.
                    page.blend(penX + x, penY + y, Color4F(0.25f, 0.08f, 0.02f, 1), ring);
                    const float g = static_cast<float>(y) / static_cast<float>(h);
                    page.blend(penX + x, penY + y, Color4F(1, 0.95f - g * 0.35f, 0.35f - g * 0.3f, 1),
                               alphaAt(x - outline, y - outline));
                }
        }
        // The advance leaves out most of the outline padding: a glyph 20 wide occupies 24 pixels
        // but advances 21, so neighbouring outlines overlap by 3. The cast through unsigned char
        // keeps the code from turning negative.
        chars << "char id=" << static_cast<int>(static_cast<unsigned char>(ch)) << " x=" << penX
              << " y=" << penY << " width=" << (t ? w : 0) << " height=" << (t ? h : 0)
              << " xoffset=0 yoffset=0 xadvance=" << (gw + 1) << " page=0 chnl=15\n";
        penX += w + 1;
        ++count;
    }
    if (!save(page, folder + "demo-font.png")) return false;
    std::ostringstream fnt;
    // Written after the loop because the line height and count are known only then, which is why
    // the glyph lines were buffered. The kerning entry pulls V three pixels closer after A.
    fnt << "info face=\"DemoGold\" size=30 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
           "padding=0,0,0,0 spacing=1,1\n"
        << "common lineHeight=" << lineHeight << " base=" << lineHeight - outline * 2
        << " scaleW=512 scaleH=256 pages=1 packed=0\n"
        << "page id=0 file=\"demo-font.png\"\n"
        << "chars count=" << count << "\n"
        << chars.str() << "kernings count=1\nkerning first=65 second=86 amount=-3\n";
    return engine::FileUtils::getInstance()->writeStringToFile(folder + "demo-font.fnt", fnt.str());
}
