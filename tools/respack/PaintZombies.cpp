// Painters of zombie pictures: whole bodies, half bodies and heads, all from the figures.
#include <algorithm>
#include <cmath>

#include "respack/Paint.h"
#include "respack/Painters.h"
#include "respack/ZombieFigure.h"

namespace respack {

namespace {
using namespace paint;

const nlohmann::json& figureOf(const FrameSpec& f, const ArtCatalog& catalog) {
    static const nlohmann::json empty = nlohmann::json::object();
    const std::string key = param(f, "figure", "Normal");
    return catalog.zombies.contains(key) ? catalog.zombies[key] : empty;
}

// Fits the unit box (x, y, w, h) into the frame with a margin; `bottom` stands it on the frame's
// lower edge, else it is centred. `mirror` turns it to face right.
void fitBox(cairo_t* cr, const FrameSpec& f, double x, double y, double w, double h, bool bottom,
            bool mirror) {
    const double margin = 4;
    const double k = std::min((f.width - 2 * margin) / w, (f.height - 2 * margin) / h);
    const double ox = (f.width - w * k) / 2, oy = bottom ? f.height - margin - h * k : (f.height - h * k) / 2;
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -x, -y);
    if (mirror) {
        cairo_translate(cr, 2 * x + w, 0);
        cairo_scale(cr, -1, 1);
    }
}

// Shrinks the unit box (x, y, w, h) to what the drawing really covers, so wide and narrow figures
// fill their frames alike.
template <typename Draw>
void tightBox(double& x, double& y, double& w, double& h, Draw draw) {
    const double k = 2;
    const int pw = static_cast<int>(w * k) + 2, ph = static_cast<int>(h * k) + 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, pw, ph);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -x, -y);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int x0 = pw, y0 = ph, x1 = -1, y1 = -1;
    for (int py = 0; py < ph; ++py)
        for (int px = 0; px < pw; ++px)
            if (data[py * stride + px] > 10) {
                x0 = std::min(x0, px);
                x1 = std::max(x1, px);
                y0 = std::min(y0, py);
                y1 = std::max(y1, py);
            }
    cairo_surface_destroy(s);
    if (x1 < 0) return;
    const double nx = x + x0 / k - 1, ny = y + y0 / k - 1;
    w = (x1 - x0) / k + 2;
    h = (y1 - y0) / k + 2;
    x = nx;
    y = ny;
}

void zombie(cairo_t* cr, const FrameSpec& f, const ArtCatalog& catalog) {
    const ZombieFigure figure(figureOf(f, catalog));
    const std::string view = param(f, "view", "full");
    const bool mirror = param(f, "mirror", 0.0) > 0;
    double x, y, w, h;
    if (view == "head") {
        figure.headBounds(x, y, w, h);
        tightBox(x, y, w, h, [&](cairo_t* c) { figure.drawPart(c, ZombieFigure::Part::Head, 0); });
        fitBox(cr, f, x, y, w, h, false, mirror);
        figure.drawPart(cr, ZombieFigure::Part::Head, 0);
        return;
    }
    figure.bounds(x, y, w, h);
    x -= 20;
    y -= 20;
    w += 40;
    h += 40;
    tightBox(x, y, w, h, [&](cairo_t* c) { figure.draw(c, 0.25); });
    if (view == "half") {
        // Head and shoulders: the upper 62 units, with a glow behind for the boss portraits.
        h = std::min(h, 72.0 - y);
        if (param(f, "glow", 0.0) > 0) {
            cairo_pattern_t* g = cairo_pattern_create_radial(f.width / 2.0, f.height / 2.0, 0, f.width / 2.0,
                                                             f.height / 2.0, f.width / 2.0);
            const Rgba c = Rgba::hex(param(f, "glowColor", "#ff5a2a"));
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.75);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, f.width, f.height);
        cairo_clip(cr);
        fitBox(cr, f, x, y, w, h, true, mirror);
        figure.draw(cr, 0.25);
        cairo_restore(cr);
        return;
    }
    fitBox(cr, f, x, y, w, h, true, mirror);
    groundShadow(cr, 0, 100, 30, 5);
    // A walking series steps through the stride; the box stays that of the standing pose, so the
    // figure does not jump between frames.
    const bool walking = param(f, "walk", 0.0) > 0 && f.count > 1;
    figure.draw(cr, walking ? (f.index - 1.0) / f.count : param(f, "phase", 0.25));
}

}  // namespace

void registerZombiePainters(PainterTable& t) {
    t["zombie"] = zombie;
}

}  // namespace respack
