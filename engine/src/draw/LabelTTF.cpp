#include "engine/draw/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TtfFontCache.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/Image.h"

namespace engine {
namespace {

// Width in pixels; empty text and text that SDL_ttf cannot measure both count as 0, so they fit
// any box.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Pieces a line may break between: words of non-space ASCII, single multi-byte characters (CJK
// text has no spaces) and runs of spaces.
std::vector<std::string> breakUnits(const std::string& line) {
    // Joining the units gives back the line unchanged: "ab  cd" becomes "ab", two spaces, and
    // "cd".
    std::vector<std::string> units;
    std::size_t i = 0;
    while (i < line.size()) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        std::size_t j = i + 1;
        if (c == ' ') {
            while (j < line.size() && line[j] == ' ') ++j;
        } else if (c < 0x80) {
            while (j < line.size() && line[j] != ' ' && static_cast<unsigned char>(line[j]) < 0x80) ++j;
        } else {
            while (j < line.size() && (static_cast<unsigned char>(line[j]) & 0xC0) == 0x80) ++j;
        }
        units.push_back(line.substr(i, j - i));
        i = j;
    }
    return units;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Bytes of the longest start of `word` (whole UTF-8 sequences, one character at least) no wider than
// `maxWidth`: a binary search, so that a long word costs a few measurements a line, not one per
// character.
std::size_t fittingPrefix(TTF_Font* font, const std::string& word, int maxWidth) {
    // A character ends where the next byte is not a UTF-8 continuation byte (10xxxxxx). For "aé",
    // which is three bytes, the ends are 1 and 3. The word must not be empty, or there would be no
    // end to return.
    std::vector<std::size_t> ends;  // the byte offset after each character
    for (std::size_t i = 1; i <= word.size(); ++i)
        if (i == word.size() || (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) ends.push_back(i);
    // One character is accepted without measuring, so each cut moves forward. With five characters
    // of which three fit, the search tries 3 (fits), then 4 (too wide), and returns the end of the
    // third.
    std::size_t fits = 1, low = 2, high = ends.size();
    while (low <= high) {
        const std::size_t middle = (low + high) / 2;
        if (textWidth(font, word.substr(0, ends[middle - 1])) <= maxWidth) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return ends[fits - 1];
}

// Splits `text` into lines no wider than `maxWidth` pixels (0: only at '\n').
std::vector<std::string> wrapLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Without a box width the paragraph is kept as written, trailing spaces included.
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string current;
            for (const std::string& unit : breakUnits(paragraph)) {
                const std::string candidate = current + unit;
                // The first unit of a line is taken without measuring; the loop below cuts it down
                // if it is too wide.
                if (current.empty() || textWidth(font, trimRight(candidate)) <= maxWidth) {
                    current = candidate;
                } else {
                    lines.push_back(trimRight(current));
                    // A run of spaces that reaches this branch is dropped, while a word opens the
                    // next line.
                    current = unit[0] == ' ' ? std::string() : unit;
                }
                // A single word wider than the box (the first of a paragraph too) is cut between
                // characters.
                while (current.size() > 1 && textWidth(font, current) > maxWidth) {
                    // With characters 10 wide and a box of 25, "abcdef" gives the lines "ab" and
                    // "cd", and "ef" stays in current so that later units can join it.
                    const std::size_t cut = fittingPrefix(font, current, maxWidth);
                    // A single multi-byte character wider than the box comes back whole. Stopping
                    // here keeps it as the line's content instead of pushing it and leaving an
                    // empty rest.
                    if (cut >= current.size()) break;
                    lines.push_back(current.substr(0, cut));
                    current = current.substr(cut);
                }
            }
            // Also runs for an empty paragraph, so blank lines in the text keep their height.
            lines.push_back(trimRight(current));
        }
        // Tested after the push, so text ending in '\n' yields a last empty line.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

LabelTTF* LabelTTF::create() {
    return createWith<LabelTTF>([](LabelTTF& l) { return l.init(); });
}

// Zero dimensions mean no box: lines break only at '\n' and the texture takes the size of the
// text.
LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createWith<LabelTTF>([&](LabelTTF& l) {
        return l.initWithString(text, fontName, fontSize, Size::ZERO, TextHAlignment::CENTER,
                                TextVAlignment::TOP);
    });
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<LabelTTF>([&](LabelTTF& l) {
        return l.initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool LabelTTF::init() {
    // Even with empty text the font is fetched, so this fails when the font cache cannot supply
    // it.
    return initWithString("", "Helvetica", 12.0f);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The sprite has to be initialised first, because updateTexture() sets its texture and
    // rectangle.
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    return updateTexture();
}

void LabelTTF::setString(const std::string& text) {
    // Equal values return early here and in the other setters, since each update renders the whole
    // text and creates a new texture.
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    updateTexture();
}

// Renders the text with the current settings. On false, the previous texture and rectangle stay in
// place, because both are replaced only after everything else succeeded.
bool LabelTTF::updateTexture() {
    // The lower bound keeps the division by factor below from dividing by zero.
    const float factor = std::max(0.01f, Director::getInstance()->getContentScaleFactor());
    TTF_Font* font =
        TtfFontCache::instance().font(fontName_, static_cast<int>(std::lround(fontSize_ * factor)));
    if (!font) return false;

    // A side of 0 leaves that direction free, and each side is decided on its own: a box of 200 x
    // 0 wraps at 200 and grows in height with the lines.
    const int boxW = static_cast<int>(std::lround(dimensions_.width * factor));
    const int boxH = static_cast<int>(std::lround(dimensions_.height * factor));
    const std::vector<std::string> lines =
        text_.empty() ? std::vector<std::string>{} : wrapLines(font, text_, boxW);
    const int lineSkip = TTF_FontLineSkip(font);
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, textWidth(font, l));
    const int width = boxW > 0 ? boxW : widest;
    const int textHeight = static_cast<int>(lines.size()) * lineSkip;
    const int height = boxH > 0 ? boxH : textHeight;

    // No texture can be made without an area, but a side that is known still counts: empty text in
    // a box 100 wide and 0 high gives a content size of 100 x 0 at factor 1.
    if (width <= 0 || height <= 0) {
        setTexture(nullptr);
        setTextureRect(Rect::ZERO, false, Size(width / factor, height / factor));
        return true;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    // Two lines of 20 in a box of 100 start at 0, 30 or 60 for top, centre and bottom. Text taller
    // than the box makes top negative for centre and bottom, and the row test below clips it.
    int top = 0;
    if (vAlignment_ == TextVAlignment::CENTER) top = (height - textHeight) / 2;
    if (vAlignment_ == TextVAlignment::BOTTOM) top = height - textHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line still takes up its height, because y0 is computed from the index i.
        if (lines[i].empty()) continue;
        // White glyphs let the sprite's colour tint the text without rendering it again.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        // This format stores the bytes as R, G, B, A on every platform, so the alpha is found at
        // offset 3.
        SDL_Surface* line = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!line) continue;
        int left = 0;
        if (hAlignment_ == TextHAlignment::CENTER) left = (width - line->w) / 2;
        if (hAlignment_ == TextHAlignment::RIGHT) left = width - line->w;
        const int y0 = top + static_cast<int>(i) * lineSkip;
        SDL_LockSurface(line);
        for (int y = 0; y < line->h; ++y) {
            const int ty = y0 + y;
            // Rows and columns outside the box are dropped, which also keeps the writes inside
            // rgba when top or left is negative.
            if (ty < 0 || ty >= height) continue;
            const auto* src =
                static_cast<const std::uint8_t*>(line->pixels) + static_cast<std::size_t>(y) * line->pitch;
            for (int x = 0; x < line->w; ++x) {
                const int tx = left + x;
                if (tx < 0 || tx >= width) continue;
                std::uint8_t* dst = rgba.data() + (static_cast<std::size_t>(ty) * width + tx) * 4;
                const std::uint8_t a = src[x * 4 + 3];
                // A rendered line can be taller than lineSkip and overlap its neighbour. Keeping
                // the larger alpha stops its transparent pixels from erasing what is there: 90
                // over 200 stays 200.
                if (a > dst[3]) {
                    dst[0] = dst[1] = dst[2] = 255;
                    dst[3] = a;
                }
            }
        }
        SDL_UnlockSurface(line);
        SDL_FreeSurface(line);
    }
    // The image is needed only while the texture is created, and the RefPtr lets go of it on
    // return.
    RefPtr<Image> image(Image::createWithRawData(std::move(rgba), width, height));
    Texture2D* texture = image ? Texture2D::createWithImage(image.get()) : nullptr;
    if (!texture) return false;
    texture_ = texture;
    const Size size = texture->getContentSize();
    setTextureRect(Rect(0, 0, size.width, size.height));
    return true;
}

}  // namespace engine
