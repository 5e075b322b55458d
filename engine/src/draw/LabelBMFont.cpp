#include "engine/draw/LabelBMFont.h"

#include <algorithm>
#include <map>

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kModule = "LabelBMFont";

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<std::uint32_t> decodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        // The whole sequence must lie inside the string, so the loop below cannot read past the
        // end of a truncated character.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask
        // 0x0F, so cp goes 0x2, 0x82, 0x20AC.
        std::uint32_t cp = extra > 0 ? (c & (0x3Fu >> extra)) : c;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        out.push_back(ok ? cp : 0xFFFDu);
        // After a bad byte only that byte is skipped, so a valid character right behind it
        // survives: E2 followed by 41 gives U+FFFD and then 'A'.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// Puts the pages into the texture cache, where layout() looks them up again by the same file
// names. One page that fails rejects the whole font.
bool pagesLoad(const BMFontConfiguration& configuration, const std::string& fntFile) {
    for (const auto& [id, file] : configuration.getPages()) {
        if (!TextureCache::getInstance()->addImage(file)) {
            log(LogLevel::Warn, kModule, "bitmap font \"%s\" needs page \"%s\", which cannot be loaded",
                fntFile.c_str(), file.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

LabelBMFont* LabelBMFont::create() {
    return createWith<LabelBMFont>([](LabelBMFont& l) { return l.init(); });
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    return createWith<LabelBMFont>(
        [&](LabelBMFont& l) { return l.initWithString(text, fntFile, width, alignment); });
}

bool LabelBMFont::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Cascading lets the colour and opacity of the label reach its letter sprites.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    if (!init()) return false;
    BMFontConfiguration* configuration = BMFontConfiguration::create(fntFile);
    if (!configuration || !pagesLoad(*configuration, fntFile)) return false;
    configuration_ = configuration;
    fntFile_ = fntFile;
    text_ = text;
    width_ = width;
    alignment_ = alignment;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile == fntFile_) return;
    BMFontConfiguration* configuration = BMFontConfiguration::create(fntFile);
    // Nothing has been assigned yet, so a font that fails to load leaves the label with its old
    // font and letters.
    if (!configuration || !pagesLoad(*configuration, fntFile)) return;
    configuration_ = configuration;
    fntFile_ = fntFile;
    layout();
}

void LabelBMFont::setWidth(float width) {
    width_ = width;
    layout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    layout();
}

void LabelBMFont::setColor(const Color3B& color) {
    Node::setColor(color);
}
void LabelBMFont::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
}

// Rebuilds the label from scratch. Pointers to letters fetched earlier no longer belong to it
// afterwards, and changes made to single letters are lost.
void LabelBMFont::layout() {
    removeAllChildren();
    // A label made by the plain create() has no font yet and takes no space; its text appears once
    // setFntFile() succeeds.
    if (!configuration_) {
        setContentSize(Size::ZERO);
        return;
    }
    const BMFontConfiguration& font = *configuration_;
    // The lower bound keeps the divisions by f further down from dividing by zero.
    const float f = std::max(0.01f, Director::getInstance()->getContentScaleFactor());
    const float maxWidthPx = width_ * f;

    struct Placed {
        const BMFontGlyph* glyph;
        float penX;  // pixels from the line start
        std::size_t index;
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };
    std::vector<Line> lines;
    const std::vector<std::uint32_t> chars = decodeUtf8(text_);

    // Greedy placement; a line that overflows breaks after its last space (the word after it
    // moves down), or before the current character when it has no space.
    Line line;
    float pen = 0;
    // Zero means that there is no character to kern against, as at the start of the text and after
    // a newline.
    std::uint32_t previous = 0;
    // An index into line.glyphs, not into chars: the two drift apart after a line break or a
    // missing character.
    std::size_t lastSpace = std::string::npos;
    // The extra step at i == chars.size() closes the last line. Empty text therefore still gives
    // one empty line, and the label is one line high.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i] == '\n') {
            line.width = pen;
            lines.push_back(std::move(line));
            line = Line{};
            pen = 0;
            previous = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const std::uint32_t c = chars[i];
        const BMFontGlyph* g = font.glyph(c);
        if (!g) {
            log(LogLevel::Debug, kModule, "\"%s\" has no character %u", fntFile_.c_str(), c);
            // A missing character takes no width and leaves previous as it was, so its neighbours
            // are kerned against each other.
            continue;
        }
        float x = pen + (previous ? static_cast<float>(font.kerning(previous, c)) : 0.0f);
        // Spaces may run over the limit without causing a break, and the first glyph of a line is
        // placed however wide it is, so every line makes progress.
        if (maxWidthPx > 0 && c != ' ' && !line.glyphs.empty() &&
            x + static_cast<float>(g->xAdvance) > maxWidthPx) {
            std::vector<Placed> carried;
            if (lastSpace != std::string::npos) {
                // With advances of 10 and a limit of 45, "ab cd" overflows at 'd' (x = 40). The
                // space is glyph 2 at 20, so the line keeps "ab" with width 20. 'c' is carried
                // from 30 to 0, pen becomes 10, and 'd' lands at 10.
                carried.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1,
                               line.glyphs.end());
                line.width = line.glyphs[lastSpace].penX;
                line.glyphs.resize(lastSpace);
            } else {
                line.width = pen;
            }
            lines.push_back(std::move(line));
            line = Line{};
            lastSpace = std::string::npos;
            // With nothing carried, the shift is the whole pen, so the new line starts at zero and
            // x drops its kerning as well.
            const float shift = carried.empty() ? pen : carried.front().penX;
            for (Placed p : carried) {
                p.penX -= shift;
                line.glyphs.push_back(p);
            }
            pen -= shift;
            x = carried.empty() ? 0.0f : x - shift;
        }
        // Taken before the push, so it is the index the space is about to get.
        if (c == ' ') lastSpace = line.glyphs.size();
        line.glyphs.push_back({g, x, i});
        pen = x + static_cast<float>(g->xAdvance);
        previous = c;
    }
    for (Line& l : lines) {
        // Trailing spaces do not count for alignment.
        while (!l.glyphs.empty() && l.glyphs.back().glyph->id == ' ') {
            l.width = l.glyphs.back().penX;
            l.glyphs.pop_back();
        }
    }

    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // With a width set, lines align within that width even if all are shorter; without one, they
    // align to the widest line.
    const float boxWidth = std::max(widest, maxWidthPx);
    const float lineHeight = static_cast<float>(font.getLineHeight());
    const float totalHeight = lineHeight * static_cast<float>(lines.size());

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& current = lines[li];
        float shift = 0;
        if (alignment_ == TextHAlignment::CENTER) shift = (boxWidth - current.width) / 2.0f;
        if (alignment_ == TextHAlignment::RIGHT) shift = boxWidth - current.width;
        // The y axis points up, so the first line has the highest top: three lines of height 20
        // start at 60, 40 and 20.
        const float lineTop = totalHeight - lineHeight * static_cast<float>(li);
        for (const Placed& p : current.glyphs) {
            const BMFontGlyph& g = *p.glyph;
            // Blank characters get an empty sprite too, so child tags follow character indices.
            Texture2D* page = TextureCache::getInstance()->textureForKey(font.getPages().at(g.page));
            // Skipping a letter does not renumber the others, since tags come from the text
            // position.
            if (!page) continue;
            Sprite* letter =
                Sprite::createWithTexture(page, Rect(g.x / f, g.y / f, g.width / f, g.height / f));
            if (!letter) continue;
            // The position is the centre of the glyph, hence the half sizes. With f = 2, no shift,
            // penX 10, xOffset 2 and width 8, x is (10 + 2 + 4) / 2 = 8 points.
            letter->setPosition((shift + p.penX + static_cast<float>(g.xOffset) + g.width / 2.0f) / f,
                                (lineTop - static_cast<float>(g.yOffset) - g.height / 2.0f) / f);
            // The tag counts code points of the whole text, newlines included: in "a\nb" the
            // letters have tags 0 and 2.
            addChild(letter, 0, static_cast<int>(p.index));
        }
    }
    setContentSize(Size(boxWidth / f, totalHeight / f));
    // The letters are new, so the displayed colour and opacity are worked out again, from the
    // parent where it cascades and from plain white and 255 otherwise.
    updateDisplayedColor(getParent() && getParent()->isCascadeColorEnabled()
                             ? getParent()->getDisplayedColor()
                             : Color3B::WHITE);
    updateDisplayedOpacity(
        getParent() && getParent()->isCascadeOpacityEnabled() ? getParent()->getDisplayedOpacity() : 255);
}

}  // namespace engine
