#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace respack {

// A colour with straight (not premultiplied) alpha, components 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    // "#rrggbb" or "#rrggbbaa"; anything unparsable gives opaque magenta so a typo is visible.
    static Rgba hex(std::string_view text);
    Rgba darker(double amount) const;   // towards black by amount (0..1)
    Rgba lighter(double amount) const;  // towards white by amount (0..1)
    Rgba withAlpha(double alpha) const;
    Rgba mix(const Rgba& other, double t) const;
};

// Drawing helpers of the house cartoon style: flat fills with a soft top light, a dark outline of
// the fill's own hue, and round joins everywhere. All coordinates are cairo's (origin top left).
namespace paint {

void setColor(cairo_t* cr, const Rgba& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

// Fills the current path with `fill` lit from above (a vertical gradient over [top, bottom]), then
// strokes it with `line`. The path is consumed.
void cartoonFill(cairo_t* cr, const Rgba& fill, const Rgba& line, double lineWidth, double top,
                 double bottom);
// Flat fill and outline; the path is consumed.
void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double lineWidth);
void fill(cairo_t* cr, const Rgba& fill);

// A glossy highlight across the upper part of a rounded plate.
void gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double strength = 0.35);

// Text centred on (cx, cy) in DejaVu Sans (bold unless `bold` is false), with an optional outline.
// Answers the drawn width.
double text(cairo_t* cr, std::string_view utf8, double cx, double cy, double size, const Rgba& fill,
            const Rgba& outline = Rgba{0, 0, 0, 0}, double outlineWidth = 0, bool bold = true);
// Width and height of the text's ink box at that size.
void textExtents(cairo_t* cr, std::string_view utf8, double size, bool bold, double& width, double& height);
// Selects the house font face on the context (used by the bitmap fonts too).
void selectFont(cairo_t* cr, double size, bool bold);

// Soft round shadow under a figure standing at (cx, y).
void groundShadow(cairo_t* cr, double cx, double y, double rx, double ry, double alpha = 0.35);

}  // namespace paint
}  // namespace respack
