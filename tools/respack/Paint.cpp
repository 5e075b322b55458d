/*
 * Supplies the colour arithmetic and cairo drawing helpers that painters combine into pictures.
 * Shape helpers only add to the current path; the fill helpers then paint that path and clear it,
 * so a shape comes first and a fill second. Text helpers go through selectFont, which takes its
 * faces from one process-wide set loaded on first use. Helpers that move the coordinate system or
 * choose a font for themselves wrap the change in cairo_save and cairo_restore.
 */
#include "respack/Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace respack {

namespace {
// -1 marks a character that is no hex digit; Rgba::hex turns it into magenta.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The house faces, loaded once for the process. cairo serialises its use of a FreeType face behind
// its own lock, so the painters on every worker thread share them; they live until exit.
struct FontFaces {
    // The library and FT faces are kept because cairo's font faces refer to them and don't take
    // ownership.
    FT_Library library = nullptr;
    FT_Face regularFace = nullptr, boldFace = nullptr;
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;

    FontFaces() {
        // On failure both cairo faces stay null, and selectFont then leaves the context's current
        // face in place.
        if (FT_Init_FreeType(&library) != 0) return;
        regular = load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", regularFace);
        bold = load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", boldFace);
    }
    cairo_font_face_t* load(const char* path, FT_Face& face) {
        if (FT_New_Face(library, path, 0, &face) != 0) {
            std::fprintf(stderr, "[Paint] cannot open the font %s: install fonts-dejavu-core\n", path);
            return nullptr;
        }
        return cairo_ft_font_face_create_for_ft_face(face, 0);
    }
};

FontFaces& fonts() {
    static FontFaces faces;  // thread-safe initialisation
    return faces;
}
}  // namespace

Rgba Rgba::hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return {1, 0, 1, 1};
    // Alpha starts at 1 for the six-digit form. "#ff800040" gives 1, 128/255 = 0.502, 0 and 64/255
    // = 0.251.
    double parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return {1, 0, 1, 1};
        parts[i] = (hi * 16 + lo) / 255.0;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

// Scales the colour and keeps alpha: 0.5 darkened by 0.18 becomes 0.5 * 0.82 = 0.41.
Rgba Rgba::darker(double amount) const {
    const double k = 1 - clamp01(amount);
    return {r * k, g * k, b * k, a};
}

// Closes part of the gap to 1: 0.5 lightened by 0.28 becomes 0.5 + 0.5 * 0.28 = 0.64.
Rgba Rgba::lighter(double amount) const {
    const double k = clamp01(amount);
    return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a};
}

Rgba Rgba::withAlpha(double alpha) const {
    return {r, g, b, alpha};
}

// Alpha is blended too. `t` is not clamped, so values outside 0..1 run past the two colours.
Rgba Rgba::mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

namespace paint {

void setColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side so the corners can't overlap: a 10 by 40 plate
    // asked for 8 gets 5.
    radius = std::max(0.0, std::min({radius, w / 2, h / 2}));
    // Starts afresh, or cairo would draw a line from the previous point to the first arc. The arcs
    // run clockwise from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore but the scaling doesn't, so a later stroke has an even width
    // all round.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Vertices alternate between outer and inner radius, half a point apart: 5 points give 10
        // vertices at 36 degree steps. Subtracting a quarter turn makes the first one point up.
        const double angle = turn - M_PI / 2 + i * M_PI / points;
        const double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void cartoonFill(cairo_t* cr, const Rgba& fill, const Rgba& line, double lineWidth, double top,
                 double bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgba light = fill.lighter(0.28), shade = fill.darker(0.18);
    cairo_pattern_add_color_stop_rgba(gradient, 0, light.r, light.g, light.b, light.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.55, fill.r, fill.g, fill.b, fill.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, shade.r, shade.g, shade.b, shade.a);
    cairo_set_source(cr, gradient);
    // The path is preserved for the outline; the stroke, or new_path when there is none, then
    // clears it.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go before the stroke.
    cairo_pattern_destroy(gradient);
    if (lineWidth > 0) {
        setColor(cr, line);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double lineWidth) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    if (lineWidth > 0) {
        setColor(cr, line);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void fill(cairo_t* cr, const Rgba& c) {
    setColor(cr, c);
    cairo_fill(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double strength) {
    // cairo_save doesn't set the path aside, so call this with no path pending, or it would be
    // filled with the highlight too.
    cairo_save(cr);
    // On a 100 by 40 plate the highlight is 88 wide, starts 6 in from the left and spans 3.2 to 20
    // from the top.
    roundedRect(cr, x + w * 0.06, y + h * 0.08, w * 0.88, h * 0.42, radius * 0.8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.02);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_font_face_t* face = bold ? fonts().bold : fonts().regular;
    if (face) cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
}

void textExtents(cairo_t* cr, std::string_view utf8, double size, bool bold, double& width, double& height) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    // cairo wants a terminated string, which a string_view doesn't promise.
    const std::string s(utf8);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    width = ext.width;
    height = ext.height;
    cairo_restore(cr);
}

double text(cairo_t* cr, std::string_view utf8, double cx, double cy, double size, const Rgba& fillColor,
            const Rgba& outline, double outlineWidth, bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    const std::string s(utf8);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // The bearings lead from the pen position to the ink, so the ink box is centred, not the
    // advance. With width 40, bearing 2 and cx 100, the pen goes to 78 and the ink spans 80 to
    // 120.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    const double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0 && outline.a > 0) {
        setColor(cr, outline);
        // A stroke straddles the glyph edge and the fill then covers its inner half. Doubling
        // leaves the requested width outside: 3 is stroked as 6. Hence the outline is drawn before
        // the fill.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fillColor);
    cairo_fill(cr);
    cairo_restore(cr);
    // The ink width alone; the outline is not included.
    return ext.width;
}

void groundShadow(cairo_t* cr, double cx, double y, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    // The scaling turns the unit circle and its radial gradient into a matching ellipse that fades
    // to nothing at the rim. Both radii must be non-zero.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace paint
}  // namespace respack
