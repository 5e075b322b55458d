// Painters of the interface: plates, buttons, boards, labels, bars and icons.
#include <algorithm>
#include <cmath>

#include "respack/Paint.h"
#include "respack/Painters.h"

namespace respack {

namespace {
using namespace paint;

// The type of the fallback decides how a parameter is read: a string here, a number where painters
// pass one such as 3.0. The fallback goes through the same hex parser as a frame's own value, so
// both must be written in the same notation.
Rgba color(const FrameSpec& f, const char* key, const char* fallback) {
    return Rgba::hex(param(f, key, fallback));
}

// A raised rounded plate: outline, lit body, gloss, and a darker lip at the bottom so it reads as
// pressable.
void plateShape(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& c, double line,
                bool pressed) {
    const Rgba edge = c.darker(0.55);
    // The lip is 8% of the height but at least 2 pixels when raised: a plate 100 high gets 8, one
    // 20 high gets 2 instead of 1.6. A pressed plate keeps just 1 pixel.
    const double lip = pressed ? 1 : std::max(2.0, h * 0.08);
    roundedRect(cr, x, y + lip, w, h - lip, r);
    fill(cr, c.darker(0.45));
    // Lip and body have the same size, h - lip, and differ only in their offset. Raised, the body
    // starts at y and leaves the bottom strip of the dark shape in view. Pressed, it moves down
    // onto the very same rectangle and covers it, so the plate stays between y and y + h in both
    // states.
    roundedRect(cr, x, y + (pressed ? lip : 0), w, h - lip, r);
    cartoonFill(cr, pressed ? c.darker(0.12) : c, edge, line, y, y + h - lip);
    if (!pressed) gloss(cr, x + line, y + line, w - 2 * line, h - lip - 2 * line, r);
}

// Like the other painters in the table it takes the context, the frame's spec and the art catalog.
// The catalog stays unnamed because the picture comes from the parameters and the frame size
// alone.
void plate(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double line = param(f, "line", 3.0);
    // The default corner radius follows the shorter side, so a 200 by 60 plate gets 18 and its
    // corners can't meet on the short side.
    const double r = param(f, "radius", std::min(f.width, f.height) * 0.3);
    // Flags are read as numbers: anything above 0 means on, and a missing parameter means off.
    const bool pressed = param(f, "pressed", 0.0) > 0;
    // The shape is inset by a full line width on each side, because a stroke centred on the path
    // reaches half its width beyond it and would otherwise be cut at the frame edge.
    plateShape(cr, line, line, f.width - 2 * line, f.height - 2 * line, r, color(f, "color", "#f0a020"), line,
               pressed);
    const std::string label = param(f, "text", "");
    if (!label.empty()) {
        const double size = param(f, "textSize", f.height * 0.42);
        // The raised label sits 3% above the middle to look centred on the body rather than on
        // body and lip together; the pressed one drops 1 pixel below. In a frame 100 high the text
        // centre moves from 47 to 51, so it follows the plate down.
        text(cr, label, f.width / 2.0, f.height / 2.0 - (pressed ? 0 : f.height * 0.03) + (pressed ? 1 : 0),
             size, color(f, "textColor", "#ffffff"), color(f, "textOutline", "#5a2c00"), size * 0.09);
    }
}

// A board for nine-slice stretching: flat centre, decorated border no wider than the cap insets.
void board(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const Rgba fillColor = color(f, "color", "#fff1cc");
    const Rgba edge = color(f, "edge", "#8a4b12");
    const double line = param(f, "line", 3.0);
    const double r = param(f, "radius", 8.0);
    roundedRect(cr, line / 2, line / 2, f.width - line, f.height - line, r);
    fillStroke(cr, fillColor, edge, line);
    // With no inset there is neither an inner line nor rivets, just the plain board.
    const double inset = param(f, "inset", 0.0);
    if (inset > 0) {
        // The inner corner gets tighter as the inset grows, with a floor of 2. Radius 8 and inset
        // 6 give 5, while inset 20 would give -2 and is held at 2.
        roundedRect(cr, inset, inset, f.width - 2 * inset, f.height - 2 * inset,
                    std::max(2.0, r - inset / 2));
        cairo_set_line_width(cr, 2);
        setColor(cr, fillColor.darker(0.2));
        cairo_stroke(cr);
        // Rivets in the corners (inside the caps, so they never stretch).
        for (int i = 0; i < 4; ++i) {
            // The low bit of i picks left or right and the high bit top or bottom, so 0 to 3 visit
            // all four corners. Each centre lies half an inset from both edges, and a radius of
            // 0.16 insets keeps the rivet well within the corner square.
            const double cx = (i % 2) ? f.width - inset / 2 : inset / 2,
                         cy = (i / 2) ? f.height - inset / 2 : inset / 2;
            ellipse(cr, cx, cy, inset * 0.16, inset * 0.16);
            cartoonFill(cr, Rgba::hex("#ffd766"), edge, 1.5, cy - 4, cy + 4);
        }
    }
}

// A ribbon banner with folded ends and a text.
void ribbon(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba c = color(f, "color", "#d8402c");
    const Rgba edge = c.darker(0.55);
    const double tail = h * 0.45;
    for (int side = 0; side < 2; ++side) {  // the folded tails behind
        // The tail starts 1.4 tail lengths in, but the front band already begins at 1.0, so 0.4 of
        // a tail lies hidden under it and no gap shows. At height 100 the left tail starts at 63
        // and the band at 45.
        const double x0 = side ? w - tail * 1.4 : tail * 1.4;
        const double xe = side ? w - 2 : 2;
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, xe, h * 0.3);
        // This point is pulled back towards the centre by half a tail, which cuts the V notch into
        // the ribbon end. The sign flips with the side.
        cairo_line_to(cr, xe + (side ? -tail * 0.5 : tail * 0.5), h * 0.62);
        cairo_line_to(cr, xe, h * 0.95);
        cairo_line_to(cr, x0, h * 0.95);
        cairo_close_path(cr);
        fillStroke(cr, c.darker(0.3), edge, 2.5);
    }
    roundedRect(cr, tail, 3, w - 2 * tail, h * 0.78, h * 0.16);
    cartoonFill(cr, c, edge, 3, 3, h * 0.8);
    gloss(cr, tail + 3, 5, w - 2 * tail - 6, h * 0.7, h * 0.14, 0.3);
    const std::string label = param(f, "text", "");
    if (!label.empty()) {
        const double size = param(f, "textSize", h * 0.4);
        // The text is centred on the front band, not on the frame: at height 100 the band covers 3
        // to 81, and its middle is 42.
        text(cr, label, w / 2, h * 0.42, size, color(f, "textColor", "#fff6d0"), edge.darker(0.3),
             size * 0.1);
    }
}

// A stand-alone text picture ("ImageLabel_...").
void label(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const std::string t = param(f, "text", "?");
    double size = param(f, "textSize", f.height * 0.6);
    double tw = 0, th = 0;
    textExtents(cr, t, size, true, tw, th);
    // The text is measured once at the wanted size and shrunk in proportion if it is too wide,
    // never enlarged. In a frame 200 wide, a text measuring 376 gets half the size to fit 188. The
    // 12 spare pixels leave room for the outline and the shadow, which is shifted right by 2.
    if (tw > f.width - 12) size *= (f.width - 12) / tw;
    const Rgba c = color(f, "color", "#ffe14d");
    const Rgba o = color(f, "outline", "#6b2a00");
    // A drop shadow, then the outlined text.
    text(cr, t, f.width / 2.0 + 2, f.height / 2.0 + 3, size, Rgba{0, 0, 0, 0.35}, Rgba{0, 0, 0, 0.35},
         size * 0.12);
    text(cr, t, f.width / 2.0, f.height / 2.0, size, c, o, size * 0.12);
}

// A flat bar (slider track or fill, progress bar).
void bar(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba c = color(f, "color", "#3cc34a");
    const bool track = param(f, "track", 0.0) > 0;
    // The radius is half of the inset height h - 3, which makes the ends full half circles.
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
    if (track) {
        fillStroke(cr, c, c.darker(0.5), 2);
        roundedRect(cr, 4, h * 0.55, w - 8, h * 0.3, h * 0.15);
        fill(cr, Rgba{1, 1, 1, 0.08});
    } else {
        cartoonFill(cr, c, c.darker(0.45), 2, 0, h);
        roundedRect(cr, 5, 3, w - 10, h * 0.35, h * 0.17);
        fill(cr, Rgba{1, 1, 1, 0.35});
        // Diagonal stripes give the fill motion.
        cairo_save(cr);
        // The bar's own capsule serves as the clip, so the stripes can't spill past the round
        // ends. The surrounding save and restore take the clip off again.
        roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
        cairo_clip(cr);
        setColor(cr, Rgba{1, 1, 1, 0.12});
        // Each stripe leans right by 0.6 h between bottom and top, so the first one starts at -h
        // to cover the left end too. With h 20 it spans -20 to -8 at the bottom and -8 to 4 at the
        // top. Stripes are 0.6 h wide and repeat every 1.2 h, so half of the bar is striped.
        for (double x = -h; x < w; x += h * 1.2) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h * 0.6, h);
            cairo_line_to(cr, x + h * 1.2, 0);
            cairo_line_to(cr, x + h * 0.6, 0);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void knob(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double r = std::min(f.width, f.height) / 2.0 - 2;
    const Rgba c = color(f, "color", "#ffd23c");
    // The dark disc lies 1.5 pixels lower than the face, which is also 1 pixel shorter in its
    // vertical radius. A 2.5 pixel rim therefore shows below the knob, and the margin of 2 in r
    // keeps it inside the frame.
    ellipse(cr, f.width / 2.0, f.height / 2.0 + 1.5, r, r);
    fill(cr, c.darker(0.5));
    ellipse(cr, f.width / 2.0, f.height / 2.0, r, r - 1);
    cartoonFill(cr, c, c.darker(0.55), 2.5, 0, f.height);
    ellipse(cr, f.width / 2.0 - r * 0.25, f.height / 2.0 - r * 0.35, r * 0.4, r * 0.22);
    fill(cr, Rgba{1, 1, 1, 0.55});
}

// A round button with a symbol.
void roundButton(cairo_t* cr, const FrameSpec& f, const ArtCatalog& catalog);

void symbol(cairo_t* cr, const std::string& kind, double cx, double cy, double s, const Rgba& c,
            const Rgba& edge) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto strokeBoth = [&](double width) {
        cairo_set_line_width(cr, width + 4);
        setColor(cr, edge);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, width);
        setColor(cr, c);
        cairo_stroke(cr);
    };
    if (kind == "plus" || kind == "minus") {
        cairo_move_to(cr, -s * 0.5, 0);
        cairo_line_to(cr, s * 0.5, 0);
        if (kind == "plus") {
            cairo_move_to(cr, 0, -s * 0.5);
            cairo_line_to(cr, 0, s * 0.5);
        }
        strokeBoth(s * 0.22);
    } else if (kind == "close") {
        cairo_move_to(cr, -s * 0.4, -s * 0.4);
        cairo_line_to(cr, s * 0.4, s * 0.4);
        cairo_move_to(cr, s * 0.4, -s * 0.4);
        cairo_line_to(cr, -s * 0.4, s * 0.4);
        strokeBoth(s * 0.2);
    } else if (kind == "gear") {
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 4);
            cairo_rectangle(cr, -s * 0.1, -s * 0.58, s * 0.2, s * 0.3);
            cairo_restore(cr);
        }
        fillStroke(cr, c, edge, 2);
        ellipse(cr, 0, 0, s * 0.42, s * 0.42);
        fillStroke(cr, c, edge, 2.5);
        ellipse(cr, 0, 0, s * 0.16, s * 0.16);
        fillStroke(cr, edge.lighter(0.2), edge, 2);
    } else if (kind == "question") {
        text(cr, "?", 0, 0, s * 1.1, c, edge, s * 0.1);
    } else if (kind == "exclaim") {
        text(cr, "!", 0, 0, s * 1.1, c, edge, s * 0.1);
    } else if (kind == "mail") {
        roundedRect(cr, -s * 0.5, -s * 0.32, s, s * 0.64, s * 0.06);
        fillStroke(cr, c, edge, 2.5);
        cairo_move_to(cr, -s * 0.5, -s * 0.3);
        cairo_line_to(cr, 0, s * 0.08);
        cairo_line_to(cr, s * 0.5, -s * 0.3);
        setColor(cr, edge);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else if (kind == "phone") {
        roundedRect(cr, -s * 0.28, -s * 0.5, s * 0.56, s, s * 0.1);
        fillStroke(cr, c, edge, 2.5);
        roundedRect(cr, -s * 0.2, -s * 0.38, s * 0.4, s * 0.64, s * 0.04);
        fill(cr, edge.lighter(0.5));
        ellipse(cr, 0, s * 0.4, s * 0.05, s * 0.05);
        fill(cr, edge);
    } else if (kind == "key") {
        ellipse(cr, -s * 0.25, 0, s * 0.22, s * 0.22);
        fillStroke(cr, c, edge, 2.5);
        cairo_rectangle(cr, -s * 0.05, -s * 0.07, s * 0.55, s * 0.14);
        cairo_rectangle(cr, s * 0.3, 0, s * 0.1, s * 0.2);
        cairo_rectangle(cr, s * 0.42, 0, s * 0.08, s * 0.16);
        fillStroke(cr, c, edge, 2);
        ellipse(cr, -s * 0.25, 0, s * 0.08, s * 0.08);
        fill(cr, edge);
    } else if (kind == "people") {
        for (int i = 0; i < 2; ++i) {
            const double ox = i ? s * 0.2 : -s * 0.2, k = i ? 0.85 : 1;
            ellipse(cr, ox, -s * 0.2 * k, s * 0.16 * k, s * 0.16 * k);
            fillStroke(cr, c, edge, 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, ox, s * 0.35, s * 0.3 * k, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillStroke(cr, c, edge, 2);
        }
    } else if (kind == "flag") {
        cairo_move_to(cr, -s * 0.35, s * 0.5);
        cairo_line_to(cr, -s * 0.35, -s * 0.5);
        strokeBoth(s * 0.08);
        cairo_move_to(cr, -s * 0.33, -s * 0.48);
        cairo_curve_to(cr, 0, -s * 0.6, s * 0.1, -s * 0.3, s * 0.45, -s * 0.4);
        cairo_line_to(cr, s * 0.45, -s * 0.02);
        cairo_curve_to(cr, s * 0.1, s * 0.08, 0, -s * 0.2, -s * 0.33, -s * 0.08);
        cairo_close_path(cr);
        fillStroke(cr, c, edge, 2.5);
    } else if (kind == "pencil") {
        cairo_save(cr);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -s * 0.12, -s * 0.5, s * 0.24, s * 0.75);
        fillStroke(cr, c, edge, 2.5);
        cairo_move_to(cr, -s * 0.12, s * 0.25);
        cairo_line_to(cr, 0, s * 0.5);
        cairo_line_to(cr, s * 0.12, s * 0.25);
        cairo_close_path(cr);
        fillStroke(cr, Rgba::hex("#ffe0b0"), edge, 2);
        cairo_restore(cr);
    } else if (kind == "news") {
        roundedRect(cr, -s * 0.45, -s * 0.4, s * 0.9, s * 0.8, s * 0.05);
        fillStroke(cr, c, edge, 2.5);
        setColor(cr, edge);
        cairo_set_line_width(cr, 2.5);
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, -s * 0.32, -s * 0.22 + i * s * 0.16);
            cairo_line_to(cr, s * 0.32, -s * 0.22 + i * s * 0.16);
        }
        cairo_stroke(cr);
    } else if (kind == "coin") {
        ellipse(cr, 0, 0, s * 0.48, s * 0.48);
        cartoonFill(cr, Rgba::hex("#ffc928"), Rgba::hex("#8a5200"), 2.5, -s * 0.5, s * 0.5);
        ellipse(cr, 0, 0, s * 0.32, s * 0.32);
        setColor(cr, Rgba::hex("#d18a00"));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        text(cr, "$", 0, 0, s * 0.45, Rgba::hex("#fff4b0"), Rgba::hex("#a86400"), 1.5);
    } else if (kind == "film") {
        roundedRect(cr, -s * 0.45, -s * 0.3, s * 0.9, s * 0.6, s * 0.08);
        fillStroke(cr, c, edge, 2.5);
        ellipse(cr, 0, 0, s * 0.18, s * 0.18);
        fillStroke(cr, edge.lighter(0.3), edge, 2);
        roundedRect(cr, -s * 0.2, -s * 0.42, s * 0.4, s * 0.14, s * 0.04);
        fillStroke(cr, c, edge, 2);
    } else if (kind == "cup") {
        // A trophy cup: the bowl, its two handles, the stem and the foot.
        cairo_move_to(cr, -s * 0.3, -s * 0.38);
        cairo_line_to(cr, s * 0.3, -s * 0.38);
        cairo_curve_to(cr, s * 0.3, -s * 0.02, s * 0.16, s * 0.1, 0, s * 0.1);
        cairo_curve_to(cr, -s * 0.16, s * 0.1, -s * 0.3, -s * 0.02, -s * 0.3, -s * 0.38);
        cairo_close_path(cr);
        fillStroke(cr, c, edge, 2.5);
        cairo_arc(cr, s * 0.3, -s * 0.24, s * 0.12, -M_PI / 2, M_PI / 2);
        strokeBoth(s * 0.05);
        cairo_arc(cr, -s * 0.3, -s * 0.24, s * 0.12, M_PI / 2, 3 * M_PI / 2);
        strokeBoth(s * 0.05);
        cairo_rectangle(cr, -s * 0.05, s * 0.1, s * 0.1, s * 0.16);
        fillStroke(cr, c, edge, 2);
        roundedRect(cr, -s * 0.22, s * 0.26, s * 0.44, s * 0.12, s * 0.03);
        fillStroke(cr, c, edge, 2);
    } else {
        star(cr, 0, 0, s * 0.5, s * 0.22, 5);
        fillStroke(cr, c, edge, 2.5);
    }
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double r = std::min(f.width, f.height) / 2.0 - 3;
    const Rgba c = color(f, "color", "#38a8ff");
    const bool pressed = param(f, "pressed", 0.0) > 0;
    // The raised face sits 1.5 pixels above the frame centre and the dark disc 1.5 below it.
    // Pressing moves only the face, from 28.5 to 30 in a 60 pixel frame; the highlight and symbol
    // are placed from cy and keep their position on the face.
    const double cx = f.width / 2.0, cy = f.height / 2.0 - (pressed ? 0 : 1.5);
    ellipse(cr, f.width / 2.0, f.height / 2.0 + 1.5, r, r);
    fill(cr, c.darker(0.5));
    ellipse(cr, cx, cy, r, r - 1);
    cartoonFill(cr, pressed ? c.darker(0.15) : c, c.darker(0.55), 3, cy - r, cy + r);
    if (!pressed) {
        ellipse(cr, cx, cy - r * 0.45, r * 0.62, r * 0.34);
        fill(cr, Rgba{1, 1, 1, 0.3});
    }
    symbol(cr, param(f, "symbol", "star"), cx, cy, r * 1.05, color(f, "symbolColor", "#ffffff"),
           color(f, "symbolEdge", "#1c3a66"));
}

// A square icon plate with a symbol (the main-menu side buttons).
void iconTile(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const Rgba c = color(f, "color", "#4cb4ff");
    plateShape(cr, 3, 3, f.width - 6, f.height - 6, f.width * 0.22, c, 3, false);
    // Two pixels above centre make up for the lip under the plate, which is always drawn raised
    // here.
    symbol(cr, param(f, "symbol", "star"), f.width / 2.0, f.height / 2.0 - 2, f.width * 0.5,
           color(f, "symbolColor", "#ffffff"), c.darker(0.6));
}

void coin(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double s = std::min(f.width, f.height);
    // Empty colours are enough, because the "coin" branch does not read them.
    symbol(cr, "coin", f.width / 2.0, f.height / 2.0, s * 0.94, Rgba{}, Rgba{});
}

void crystal(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba c = color(f, "color", "#39b8ff");
    const Rgba edge = c.darker(0.6);
    cairo_move_to(cr, w * 0.5, h * 0.04);
    cairo_line_to(cr, w * 0.92, h * 0.36);
    cairo_line_to(cr, w * 0.5, h * 0.96);
    cairo_line_to(cr, w * 0.08, h * 0.36);
    cairo_close_path(cr);
    cartoonFill(cr, c, edge, std::max(2.0, w * 0.05), 0, h);
    // Facets.
    cairo_move_to(cr, w * 0.08, h * 0.36);
    // These lines share one path: the horizontal belt, then an inner kite from the top through the
    // left, bottom and right points and back. They are stroked half transparent over the body, so
    // they have to follow it.
    cairo_line_to(cr, w * 0.92, h * 0.36);
    cairo_move_to(cr, w * 0.5, h * 0.04);
    cairo_line_to(cr, w * 0.34, h * 0.36);
    cairo_line_to(cr, w * 0.5, h * 0.96);
    cairo_line_to(cr, w * 0.66, h * 0.36);
    cairo_line_to(cr, w * 0.5, h * 0.04);
    setColor(cr, edge.withAlpha(0.6));
    // Line widths grow with the picture but have a floor, so small icons keep visible facets: 2.5
    // pixels at width 100, and 1 instead of 0.5 at width 20.
    cairo_set_line_width(cr, std::max(1.0, w * 0.025));
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.5, h * 0.06);
    cairo_line_to(cr, w * 0.34, h * 0.36);
    cairo_line_to(cr, w * 0.12, h * 0.36);
    cairo_close_path(cr);
    fill(cr, Rgba{1, 1, 1, 0.45});
}

void lock(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba c = color(f, "color", "#ffc22e");
    const Rgba edge = c.darker(0.6);
    // The shackle is the same upper half circle stroked twice, dark at 0.16 w and grey at 0.09 w,
    // which leaves a border of 0.035 w on each side. The arc is built again because the first
    // stroke consumed it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
    setColor(cr, edge);
    cairo_set_line_width(cr, w * 0.16);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
    setColor(cr, Rgba::hex("#c8ccd6"));
    cairo_set_line_width(cr, w * 0.09);
    cairo_stroke(cr);
    // The body begins at the height of the arc's centre, where the shackle ends, so drawing it
    // last hides the open ends.
    roundedRect(cr, w * 0.12, h * 0.42, w * 0.76, h * 0.52, w * 0.1);
    cartoonFill(cr, c, edge, 2.5, h * 0.42, h * 0.94);
    ellipse(cr, w / 2, h * 0.62, w * 0.08, w * 0.08);
    fill(cr, edge);
    cairo_rectangle(cr, w / 2 - w * 0.035, h * 0.62, w * 0.07, h * 0.16);
    fill(cr, edge);
    if (param(f, "light", 0.0) > 0) {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.6, 0, w / 2, h * 0.6, w * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.2, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.2, 0);
        cairo_set_source(cr, g);
        // Painting the whole surface is harmless outside the glow: a gradient extends its last
        // stop by default, and that stop has alpha 0.
        cairo_paint(cr);
        // The context keeps its own reference to the source, so the one from creation can be
        // dropped here; skipping this would leak the pattern.
        cairo_pattern_destroy(g);
    }
}

void solid(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    setColor(cr, color(f, "color", "#000000a0"));
    cairo_paint(cr);
}

void divider(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, f.width, 0);
    const Rgba c = color(f, "color", "#8c8c8c");
    // The end stops keep the line's colour and change just the alpha, so it fades out without a
    // tint. The middle is fully opaque whatever alpha the parameter carries.
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, f.width, f.height);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void dot(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double r = std::min(f.width, f.height) / 2.0 - 2;
    ellipse(cr, f.width / 2.0, f.height / 2.0, r, r);
    const Rgba c = color(f, "color", "#ffffff");
    cartoonFill(cr, c, c.darker(0.5), 2, 0, f.height);
}

void edit(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    roundedRect(cr, 2, 2, f.width - 4, f.height - 4, 10);
    fillStroke(cr, Rgba::hex("#fffdf4"), Rgba::hex("#8a6a3a"), 3);
    // A faint dark strip under the top edge makes the field look sunken, the opposite of the light
    // gloss on raised plates.
    roundedRect(cr, 6, 6, f.width - 12, 6, 3);
    fill(cr, Rgba{0, 0, 0, 0.08});
}

void trophy(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba gold = Rgba::hex("#ffc52a"), edge = Rgba::hex("#7a4a00");
    // s is -1 and then 1 and mirrors the handle to both sides. The full rings come first so that
    // the cup painted later hides their inner parts.
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2 + s * w * 0.28, h * 0.32, w * 0.13, 0, 2 * M_PI);
        setColor(cr, edge);
        cairo_set_line_width(cr, w * 0.08);
        cairo_stroke_preserve(cr);
        setColor(cr, gold);
        cairo_set_line_width(cr, w * 0.04);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, w * 0.24, h * 0.14);
    cairo_line_to(cr, w * 0.76, h * 0.14);
    cairo_curve_to(cr, w * 0.76, h * 0.5, w * 0.62, h * 0.6, w * 0.5, h * 0.62);
    cairo_curve_to(cr, w * 0.38, h * 0.6, w * 0.24, h * 0.5, w * 0.24, h * 0.14);
    cairo_close_path(cr);
    cartoonFill(cr, gold, edge, 3, h * 0.14, h * 0.62);
    // The stem starts at 0.6 h, slightly above the bowl's lowest point at 0.62 h, so the two
    // overlap without a gap.
    cairo_rectangle(cr, w * 0.44, h * 0.6, w * 0.12, h * 0.16);
    cartoonFill(cr, gold, edge, 2.5, h * 0.6, h * 0.76);
    roundedRect(cr, w * 0.28, h * 0.76, w * 0.44, h * 0.16, 4);
    cartoonFill(cr, Rgba::hex("#a0522d"), edge, 2.5, h * 0.76, h * 0.92);
    star(cr, w / 2, h * 0.34, w * 0.12, w * 0.05, 5);
    fill(cr, Rgba::hex("#fff6c8"));
}

void gift(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    static const char* const kinds[] = {"#e8403a", "#3a8ad8", "#8a3ad8"};
    // The series number cycles through three default colours: 1, 2, 3 take them in order and 4
    // starts over. Numbers below 1 count as 1, which keeps the index from going negative. A
    // "color" parameter overrides the choice.
    const Rgba c = color(f, "color", kinds[(std::max(1, f.number) - 1) % 3]),
               ribbonColor = color(f, "ribbon", "#ffd23c");
    const Rgba edge = c.darker(0.6);
    roundedRect(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.52, 6);
    cartoonFill(cr, c, edge, 3, h * 0.42, h * 0.94);
    roundedRect(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.16, 5);
    cartoonFill(cr, c.lighter(0.1), edge, 3, h * 0.3, h * 0.46);
    cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.64);
    fillStroke(cr, ribbonColor, ribbonColor.darker(0.5), 2);
    for (int s = -1; s <= 1; s += 2) {
        // Each loop of the bow leaves the knot and returns to the same point, with both control
        // points pulled out to the side given by s.
        cairo_move_to(cr, w / 2, h * 0.3);
        cairo_curve_to(cr, w / 2 + s * w * 0.4, h * 0.02, w / 2 + s * w * 0.4, h * 0.34, w / 2, h * 0.3);
        fillStroke(cr, ribbonColor, ribbonColor.darker(0.5), 2.5);
    }
}

// A card with a number label (the day rewards and gift labels).
void card(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const Rgba c = color(f, "color", "#ffe9b8");
    roundedRect(cr, 3, 3, f.width - 6, f.height - 6, 12);
    cartoonFill(cr, c, c.darker(0.55), 3, 0, f.height);
    roundedRect(cr, 10, 10, f.width - 20, f.height - 20, 8);
    setColor(cr, c.darker(0.25));
    cairo_set_line_width(cr, 2);
    static const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern is state of the context, so it is set back to solid here; otherwise later
    // strokes would come out dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    const std::string t = param(f, "text", "");
    if (!t.empty()) {
        std::string s = t;
        const auto at = s.find("%d");
        // Only the first "%d" is replaced, by plain string cutting and not by printf, so other
        // percent signs stay as they are. "Day %d" with number 3 becomes "Day 3", and a text
        // without the mark is left unchanged.
        if (at != std::string::npos) s = s.substr(0, at) + std::to_string(f.number) + s.substr(at + 2);
        const double size = param(f, "textSize", f.height * 0.3);
        text(cr, s, f.width / 2.0, f.height / 2.0, size, color(f, "textColor", "#ffffff"),
             color(f, "textOutline", "#7a3a00"), size * 0.1);
    }
}

// A pile of coins, growing with the series number (the daily rewards).
void coinPile(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    // A pyramid of coins, bottom row first: more coins for later days.
    const int coins = std::min(15, 2 + f.number * 2);
    const int capacity[] = {5, 4, 3, 2, 1};
    const double r = w * 0.095;
    int placed = 0;
    for (int row = 0; row < 5 && placed < coins; ++row) {
        // The last row takes whatever is left: 8 coins make a row of 5 and a row of 3.
        const int n = std::min(capacity[row], coins - placed);
        for (int k = 0; k < n; ++k, ++placed) {
            // Centres the row for any n: four coins get offsets of -1.5, -0.5, 0.5 and 1.5 steps.
            // Dividing by 2.0 matters, since integer division would push rows with an even count
            // off centre. A step of 1.9 r makes neighbours overlap slightly.
            const double x = w / 2 + (k - (n - 1) / 2.0) * r * 1.9;
            const double y = h * 0.84 - row * r * 1.05;
            ellipse(cr, x, y, r, r * 0.62);
            cartoonFill(cr, Rgba::hex("#ffc928"), Rgba::hex("#8a5200"), 2, y - r, y + r);
            ellipse(cr, x, y - r * 0.06, r * 0.6, r * 0.34);
            setColor(cr, Rgba::hex("#e8a000"));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    const std::string t = param(f, "text", "");
    if (!t.empty()) {
        std::string s = t;
        const auto at = s.find("%d");
        if (at != std::string::npos) s = s.substr(0, at) + std::to_string(f.number) + s.substr(at + 2);
        text(cr, s, w / 2, h * 0.16, h * 0.2, Rgba::hex("#ffffff"), Rgba::hex("#7a3a00"), 2.5);
    }
}

void finger(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba skin = Rgba::hex("#ffd9b3"), edge = Rgba::hex("#8a4b22");
    // The finger reaches down to 0.54 h and the hand starts at 0.4 h, so painting the hand
    // afterwards covers the finger's lower end. The cuff overlaps the hand in the same way.
    roundedRect(cr, w * 0.38, h * 0.04, w * 0.22, h * 0.5, w * 0.11);
    cartoonFill(cr, skin, edge, 3, 0, h * 0.5);
    roundedRect(cr, w * 0.2, h * 0.4, w * 0.66, h * 0.44, w * 0.18);
    cartoonFill(cr, skin, edge, 3, h * 0.4, h * 0.84);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * (0.42 + i * 0.14), h * 0.48);
        cairo_line_to(cr, w * (0.42 + i * 0.14), h * 0.58);
    }
    setColor(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.24, h * 0.82, w * 0.58, h * 0.14, 4);
    cartoonFill(cr, Rgba::hex("#3f8cff"), Rgba::hex("#1c3a66"), 3, h * 0.82, h * 0.96);
}

void stamp(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const Rgba c = color(f, "color", "#e23a2a");
    cairo_save(cr);
    // From here on the origin is the frame centre, tilted about 10 degrees counterclockwise. The
    // box is smaller than the frame to leave space for the tilt: in a 100 by 100 frame it is 86 by
    // 62 and spans roughly 96 by 76 once turned.
    cairo_translate(cr, f.width / 2.0, f.height / 2.0);
    cairo_rotate(cr, -0.18);
    const double w = f.width * 0.86, h = f.height * 0.62;
    roundedRect(cr, -w / 2, -h / 2, w, h, 8);
    setColor(cr, c);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const std::string t = param(f, "text", "DONE");
    double tw = 0, th = 0;
    double size = h * 0.55;
    textExtents(cr, t, size, true, tw, th);
    // Shrinks a long text in one proportional step, as label does, but to the stamp's box less 20
    // pixels, which keeps it clear of the inner frame line.
    if (tw > w - 20) size *= (w - 20) / tw;
    text(cr, t, 0, 0, size, c, Rgba{}, 0);
    cairo_restore(cr);
}

// Window content box: a big framed panel under a transparent band ("topBand" pixels) where a
// window's tabs, title ribbon and close button stand on its top edge.
void windowBox(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double band = param(f, "topBand", 0.0);
    // h leaves out the band, and the translation makes y 0 the top of the panel. With a height of
    // 400 and a band of 40, the panel is laid out in 360 pixels and the top 40 rows stay
    // unpainted.
    const double w = f.width, h = f.height - band;
    cairo_translate(cr, 0, band);
    const Rgba frame = color(f, "frame", "#7c4a1e"), inner = color(f, "color", "#fff3d6");
    roundedRect(cr, 3, 6, w - 6, h - 8, 26);
    fill(cr, Rgba{0, 0, 0, 0.3});
    roundedRect(cr, 3, 3, w - 6, h - 8, 26);
    cartoonFill(cr, frame.lighter(0.15), frame.darker(0.5), 4, 0, h);
    // The outer frame covers 3 to w - 3 and 3 to h - 5, the inner panel 18 to w - 18 and 18 to h -
    // 20. That leaves a border 15 pixels wide on all four sides; change these numbers together.
    roundedRect(cr, 18, 18, w - 36, h - 38, 16);
    cartoonFill(cr, inner, frame.darker(0.2), 3, 18, h - 20);
    // Wood grain on the frame.
    setColor(cr, frame.darker(0.25).withAlpha(0.5));
    cairo_set_line_width(cr, 1.5);
    // Runs for y = 9 and 13, giving two grain lines in the top border and their mirror images at h
    // - 14 and h - 18. Starting at x 30 keeps them clear of the rounded corners of radius 26.
    for (double y = 9; y < 17; y += 4) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, w - 30, y);
        cairo_move_to(cr, 30, h - y - 5);
        cairo_line_to(cr, w - 30, h - y - 5);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double cx = (i % 2) ? w - 12 : 12, cy = (i / 2) ? h - 16 : 12;
        ellipse(cr, cx, cy, 5, 5);
        cartoonFill(cr, Rgba::hex("#ffd766"), frame.darker(0.5), 1.5, cy - 5, cy + 5);
    }
}

void speechBox(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba c = color(f, "color", "#fff3d6");
    roundedRect(cr, 3, 3, w - 6, h - 6, h * 0.2);
    cartoonFill(cr, c, c.darker(0.55), 3, 0, h);
    const std::string t = param(f, "text", "");
    if (!t.empty()) {
        const double size = param(f, "textSize", h * 0.3);
        text(cr, t, w / 2, h / 2, size, color(f, "textColor", "#ffffff"), color(f, "textOutline", "#7a3a00"),
             size * 0.1);
    }
    // An absent symbol has to be skipped here, because symbol() would draw a star for an empty
    // name. Its position, symbolX, is a fraction of the width, so 0.1 in a box 300 wide means 30.
    const std::string sym = param(f, "symbol", "");
    if (!sym.empty())
        symbol(cr, sym, param(f, "symbolX", 0.5) * w, h / 2, h * 0.55, color(f, "symbolColor", "#ffd23c"),
               c.darker(0.6));
}

// A coin-and-crystal counter box: a dark capsule for a number.
void counterBox(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    fillStroke(cr, Rgba::hex("#1d1430c8"), Rgba::hex("#ffd766"), 2.5);
    roundedRect(cr, 6, 5, w - 12, h * 0.3, h * 0.15);
    fill(cr, Rgba{1, 1, 1, 0.1});
}

}  // namespace

// Ties the names by which a painter is looked up to the functions above, which are otherwise out
// of reach in the unnamed namespace. The helpers plateShape and symbol are left out, as their
// signatures differ from a painter's. A new painter needs an entry here to be found.
void registerUiPainters(PainterTable& t) {
    t["plate"] = plate;
    t["board"] = board;
    t["ribbon"] = ribbon;
    t["label"] = label;
    t["bar"] = bar;
    t["knob"] = knob;
    t["roundButton"] = roundButton;
    t["iconTile"] = iconTile;
    t["coin"] = coin;
    t["crystal"] = crystal;
    t["lock"] = lock;
    t["solid"] = solid;
    t["divider"] = divider;
    t["dot"] = dot;
    t["edit"] = edit;
    t["trophy"] = trophy;
    t["gift"] = gift;
    t["card"] = card;
    t["coinPile"] = coinPile;
    t["finger"] = finger;
    t["stamp"] = stamp;
    t["windowBox"] = windowBox;
    t["speechBox"] = speechBox;
    t["counterBox"] = counterBox;
}

}  // namespace respack
