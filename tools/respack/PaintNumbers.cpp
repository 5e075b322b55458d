// Painters of number pictures: single digit frames and the vertical glyph strips the number widgets
// cut their glyphs from (one glyph per row, first row at the top).
#include <cmath>

#include "respack/Paint.h"
#include "respack/Painters.h"

namespace respack {

namespace {
using namespace paint;

// One glyph centred in the cell (x, y, w, h), lit from above, outlined, clipped to its cell so a
// neighbour row never shows through.
void glyph(cairo_t* cr, const std::string& g, double x, double y, double w, double h, const Rgba& top,
           const Rgba& bottom, const Rgba& outline, double outlineWidth, double sizeFactor) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    double size = h * sizeFactor;
    double tw = 0, th = 0;
    textExtents(cr, g, size, true, tw, th);
    const double room = w - 2 * outlineWidth - 1;
    if (tw > room && tw > 0) size *= room / tw;
    selectFont(cr, size, true);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, g.c_str(), &ext);
    // Digits share one baseline: centre on the height of "0", not on the glyph's own box.
    cairo_text_extents_t zero;
    cairo_text_extents(cr, "0", &zero);
    const double bx = x + (w - ext.width) / 2 - ext.x_bearing;
    const double by = y + (h - zero.height) / 2 - zero.y_bearing;
    cairo_move_to(cr, bx, by);
    cairo_text_path(cr, g.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, by + zero.y_bearing, 0, by);
    cairo_pattern_add_color_stop_rgba(grad, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(grad, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    cairo_restore(cr);
}

struct Style {
    Rgba top, bottom, outline;
    double outlineWidth, size;
};

Style styleOf(const FrameSpec& f, double defaultOutline) {
    return {Rgba::hex(param(f, "top", "#ffffff")), Rgba::hex(param(f, "bottom", "#ffd23c")),
            Rgba::hex(param(f, "outline", "#5a2a00")), param(f, "outlineWidth", defaultOutline),
            param(f, "size", 0.86)};
}

// A digit frame: the series number is the digit, or params.char names the glyph.
void digit(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const std::string g = param(f, "char", std::to_string(f.number).c_str());
    const Style s = styleOf(f, std::max(1.5, f.height * 0.07));
    glyph(cr, g, 0, 0, f.width, f.height, s.top, s.bottom, s.outline, s.outlineWidth, s.size);
}

// A strip: params.rows lists the glyph of each row, params.cell gives [w, h].
void strip(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const auto& rows = f.params.at("rows");
    const double w = f.params.at("cell")[0].get<double>(), h = f.params.at("cell")[1].get<double>();
    const Style s = styleOf(f, std::max(1.0, h * 0.06));
    for (size_t i = 0; i < rows.size(); ++i)
        glyph(cr, rows[i].get<std::string>(), 0, i * h, w, h, s.top, s.bottom, s.outline, s.outlineWidth,
              s.size);
}

}  // namespace

void registerNumberPainters(PainterTable& t) {
    t["digit"] = digit;
    t["strip"] = strip;
}

}  // namespace respack
