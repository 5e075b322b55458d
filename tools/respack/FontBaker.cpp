/*
 * Bakes one font recipe into a text .fnt description and a PNG page holding its glyphs. Glyphs are
 * first measured on a scratch surface, then their cells are packed, and a final loop draws each
 * visible glyph and writes its record from the same numbers. Glyphs and rectangles are matched by
 * index throughout. Measuring and drawing must select the same font, size and weight, or the ink
 * would not fit the cells.
 */
#include "respack/FontBaker.h"

#include <cairo.h>

#include <cmath>
#include <sstream>

#include "respack/Paint.h"
#include "respack/SheetPacker.h"

namespace respack {

namespace {
// ext holds cairo's measurements relative to the pen position on the baseline. A cell size of 0
// marks a glyph that advances the pen but has no picture.
struct Glyph {
    unsigned codepoint;
    std::string utf8;
    cairo_text_extents_t ext;
    int cellW = 0, cellH = 0;
};

// Cairo's text calls take UTF-8. Code points up to 0xFFFF are covered, in one to three bytes: 0xD7
// takes the middle branch and becomes 0xC3 0x97.
std::string utf8Of(unsigned cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}
}  // namespace

bool bakeFont(const nlohmann::json& recipe, std::vector<OutputFile>& out, std::string& error) {
    const std::string file = recipe.value("file", "");
    // Five characters is the minimum that leaves a name before ".fnt"; the size test also keeps
    // the substr start from wrapping below zero.
    if (file.size() < 5 || file.substr(file.size() - 4) != ".fnt") {
        error = "[FontBaker] a font recipe needs \"file\" ending in .fnt: " + recipe.dump();
        return false;
    }
    const double size = recipe.value("size", 28.0);
    const bool bold = recipe.value("bold", true);
    const double outlineWidth = recipe.value("outlineWidth", 0.0);
    const Rgba outline = Rgba::hex(recipe.value("outline", std::string("#000000")));
    Rgba top = Rgba::hex("#ffffff"), bottom = top;
    // The gradient needs exactly two colours, top then bottom; any other shape leaves the glyphs
    // white.
    if (recipe.contains("fill") && recipe["fill"].is_array() && recipe["fill"].size() == 2) {
        top = Rgba::hex(recipe["fill"][0].get<std::string>());
        bottom = Rgba::hex(recipe["fill"][1].get<std::string>());
    }
    // Room for the outline plus one pixel for soft edges and the fraction lost when bearings are
    // rounded down. An outline of 2.5 gives 3 + 1 = 4.
    const int pad = static_cast<int>(std::ceil(outlineWidth)) + 1;

    // Cairo measures text through a context, which needs a surface; nothing is drawn on this one,
    // so its size is unimportant.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* measure = cairo_create(scratch);
    paint::selectFont(measure, size, bold);
    cairo_font_extents_t fontExt;
    cairo_font_extents(measure, &fontExt);

    std::vector<Glyph> glyphs;
    std::vector<unsigned> codepoints;
    for (unsigned c = 32; c < 127; ++c) codepoints.push_back(c);
    for (unsigned c : {0xD7u, 0xB7u, 0xB0u}) codepoints.push_back(c);
    for (unsigned cp : codepoints) {
        Glyph g{cp, utf8Of(cp), {}, 0, 0};
        cairo_text_extents(measure, g.utf8.c_str(), &g.ext);
        // The space has no ink and gets no cell. An ink width of 12.3 with pad 3 gives 13 + 6 = 19
        // pixels.
        g.cellW = cp == 32 ? 0 : static_cast<int>(std::ceil(g.ext.width)) + 2 * pad;
        g.cellH = cp == 32 ? 0 : static_cast<int>(std::ceil(g.ext.height)) + 2 * pad;
        glyphs.push_back(g);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    std::vector<PackedRect> rects;
    // The packer gets at least 1 x 1 even for the space, which keeps the rectangles in step with
    // the glyphs.
    for (const auto& g : glyphs) rects.push_back({0, 0, std::max(g.cellW, 1), std::max(g.cellH, 1)});
    int pageW = 0, pageH = 0;
    if (!SheetPacker(2048, 1).pack(rects, pageW, pageH)) {
        error = "[FontBaker] " + file + ": the glyphs do not fit one page; lower \"size\"";
        return false;
    }
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_t* cr = cairo_create(page);
    paint::selectFont(cr, size, bold);
    const double ascent = std::ceil(fontExt.ascent);
    // The final 2 takes back the spare pixel of pad above and below, so lines grow by the outline
    // alone. A font height of 33.3 with pad 3 gives 34 + 6 - 2 = 38.
    const int lineHeight = static_cast<int>(std::ceil(fontExt.ascent + fontExt.descent)) + 2 * pad - 2;
    // "<font>_0.png", as bitmap-font tools name their first page: keeps the page's bare name apart
    // from every other picture (the texture cache keys scrambled pictures by bare name).
    const std::string stem =
        file.substr(file.find_last_of('/') + 1, file.size() - 4 - file.find_last_of('/') - 1);
    const std::string pageName = stem + "_0.png";

    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans" << (bold ? " Bold" : "") << "\" size=" << static_cast<int>(size)
        << " bold=" << (bold ? 1 : 0)
        << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad << "," << pad << ","
        << pad << "," << pad << " spacing=1,1\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << static_cast<int>(ascent) + pad
        << " scaleW=" << pageW << " scaleH=" << pageH << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const PackedRect& r = rects[i];
        const int xoffset = static_cast<int>(std::floor(g.ext.x_bearing)) - pad;
        // y_bearing is negative for ink above the baseline. With ascent 27 and y_bearing -20.4 the
        // offset is 27 - 21 = 6; pad is not subtracted here because the base value in the header
        // already includes it.
        const int yoffset = static_cast<int>(ascent + std::floor(g.ext.y_bearing));
        // The outline widens the step to the next glyph, so outlined letters do not crowd: 17.8 +
        // 2 rounds to 20.
        const int advance = static_cast<int>(std::lround(g.ext.x_advance + outlineWidth));
        if (g.cellW > 0) {
            // Draw the glyph so its ink box starts `pad` pixels into the cell.
            const double ox = r.x + pad - std::floor(g.ext.x_bearing);
            const double oy = r.y + pad - std::floor(g.ext.y_bearing);
            cairo_save(cr);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            // Keeps ink inside its own cell. cairo_clip also clears the current path, so the glyph
            // outline below starts from an empty one.
            cairo_clip(cr);
            cairo_move_to(cr, ox, oy);
            cairo_text_path(cr, g.utf8.c_str());
            if (outlineWidth > 0) {
                paint::setColor(cr, outline);
                // A stroke is centred on the outline, so twice the width leaves outlineWidth
                // outside the letter. The fill drawn afterwards covers the inner half, and the
                // preserved path is what it fills.
                cairo_set_line_width(cr, outlineWidth * 2);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
            }
            // The colours run from three quarters of the ascent above the baseline down to the
            // baseline. Cairo extends the end colours, so descenders take the bottom colour.
            cairo_pattern_t* grad = cairo_pattern_create_linear(0, oy - ascent * 0.75, 0, oy);
            cairo_pattern_add_color_stop_rgba(grad, 0, top.r, top.g, top.b, top.a);
            cairo_pattern_add_color_stop_rgba(grad, 1, bottom.r, bottom.g, bottom.b, bottom.a);
            cairo_set_source(cr, grad);
            cairo_fill(cr);
            cairo_pattern_destroy(grad);
            cairo_restore(cr);
        }
        // A glyph without a cell gets zero position and offsets instead of its placeholder
        // rectangle, but keeps its real advance.
        fnt << "char id=" << g.codepoint << " x=" << (g.cellW ? r.x : 0) << " y=" << (g.cellW ? r.y : 0)
            << " width=" << g.cellW << " height=" << g.cellH << " xoffset=" << (g.cellW ? xoffset : 0)
            << " yoffset=" << (g.cellW ? yoffset : 0) << " xadvance=" << advance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    cairo_destroy(cr);
    cairo_surface_flush(page);
    // The page goes beside the .fnt, which refers to it by bare name. Without a slash, npos + 1
    // wraps to 0 and the folder is empty.
    const std::string folder = file.substr(0, file.find_last_of('/') + 1);
    const std::string text = fnt.str();
    out.push_back({file, Bytes(text.begin(), text.end())});
    out.push_back({folder + pageName, encodePng(page)});
    cairo_surface_destroy(page);
    return true;
}

}  // namespace respack
