#pragma once
// A bitmap font in the AngelCode text format (.fnt): info, common (lineHeight, base, pages),
// page (id, file), char (id, x, y, width, height, xoffset, yoffset, xadvance, page) and kerning
// (first, second, amount) lines. Values are in texture pixels.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct BMFontGlyph {
    std::uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration : public Ref {
public:
    /// The cached configuration of `fntFile`, else reads and parses it. Null (one log line) when
    /// the file is missing or malformed.
    static BMFontConfiguration* create(const std::string& fntFile);
    /// Parses .fnt text; `origin` names it in the log line; page files are taken relative to
    /// the folder of `origin`. Null on malformed input.
    static BMFontConfiguration* createWithText(const std::string& text, const std::string& origin);
    static void purgeCache();

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getFontSize() const { return fontSize_; }
    const std::string& getFace() const { return face_; }
    /// Page files by page id, with the .fnt file's folder prefixed.
    const std::map<int, std::string>& getPages() const { return pages_; }
    const BMFontGlyph* glyph(std::uint32_t id) const;
    /// Extra advance between `first` and `second` (usually negative), 0 when none.
    int kerning(std::uint32_t first, std::uint32_t second) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    bool parse(const std::string& text, const std::string& origin, std::string& error);

    int lineHeight_ = 0;
    int base_ = 0;
    int fontSize_ = 0;
    std::string face_;
    std::map<int, std::string> pages_;
    std::map<std::uint32_t, BMFontGlyph> glyphs_;
    std::map<std::uint64_t, int> kernings_;
};

}  // namespace engine
