// Painters of the plant weapons, their bullets and the bursts where bullets land. A plant points up
// (the weapon turns the whole picture towards the aim), standing in a flower pot.
#include <cmath>

#include "respack/Paint.h"
#include "respack/Painters.h"

namespace respack {

namespace {
using namespace paint;

// The body is a trapezoid that narrows downwards, from 0.52 of the width at the top to 0.36 at the
// base. The rim goes on afterwards and spans 0.73 h to 0.81 h, so it overlaps the body's top edge
// at 0.78 h and hides the seam. Callers draw the pot after the stem and leaves, because the rim
// also covers the point at 0.74 h where those start.
void pot(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.24, h * 0.78);
    cairo_line_to(cr, w * 0.76, h * 0.78);
    cairo_line_to(cr, w * 0.68, h * 0.98);
    cairo_line_to(cr, w * 0.32, h * 0.98);
    cairo_close_path(cr);
    cartoonFill(cr, Rgba::hex("#c8623a"), Rgba::hex("#5a2410"), 3, h * 0.78, h * 0.98);
    roundedRect(cr, w * 0.2, h * 0.73, w * 0.6, h * 0.08, 4);
    cartoonFill(cr, Rgba::hex("#d8744a"), Rgba::hex("#5a2410"), 3, h * 0.73, h * 0.81);
}

// Draws one leaf mirrored by s = -1 and +1. Both turn about the point where the stem enters the
// pot, so a larger sway lowers the two leaves together: 0.9 rad is about 52 degrees from upright,
// and a sway of 0.08 makes it about 56.
void leaves(cairo_t* cr, double w, double h, double sway) {
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.74);
        cairo_rotate(cr, s * (0.9 + sway));
        ellipse(cr, 0, -h * 0.12, w * 0.09, h * 0.13);
        // Cairo does not keep the path in the saved state, so the turned ellipse is still there
        // after the restore. Restoring first means that the fill's y range, 0.55 h to 0.78 h, is
        // read in picture coordinates and not in the leaf's turned ones.
        cairo_restore(cr);
        cartoonFill(cr, Rgba::hex("#5cc23a"), Rgba::hex("#1e5a10"), 2.5, h * 0.55, h * 0.78);
    }
}

// Here r sets the spacing and not the size of an eye: the eyes stand at cx - r and cx + r, and
// each white is only 0.62 r wide from its centre. A caller must therefore leave about 1.62 r of
// room on each side of cx.
void eyes(cairo_t* cr, double cx, double cy, double r, bool angry) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * r, cy, r * 0.62, r * 0.72);
        fillStroke(cr, Rgba::hex("#ffffff"), Rgba::hex("#1a1a1a"), 2);
        // The pupils sit slightly inwards and above the middle of the whites, so the plant looks
        // up, the way it shoots. The highlight is moved further in the same direction and must
        // come after the pupil to show on it.
        ellipse(cr, cx + s * r * 0.9, cy - r * 0.1, r * 0.3, r * 0.36);
        fill(cr, Rgba::hex("#1a1a1a"));
        ellipse(cr, cx + s * r * 0.8, cy - r * 0.25, r * 0.1, r * 0.1);
        fill(cr, Rgba::hex("#ffffff"));
        if (angry) {
            // The outer end of the brow is higher than the inner one, which makes the frown. With
            // r = 10 it runs from 15 out and 9.5 up to 3.5 out and 5.5 up.
            cairo_move_to(cr, cx + s * r * 1.5, cy - r * 0.95);
            cairo_line_to(cr, cx + s * r * 0.35, cy - r * 0.55);
            setColor(cr, Rgba::hex("#1a1a1a"));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

// The head of each plant, centred at (cx, cy) with radius r; `open` 0..1 is how far its mouth is
// open (firing).
void plantHead(cairo_t* cr, const std::string& kind, double cx, double cy, double r, double open) {
    // Each branch draws its picture from back to front and puts the eyes on last. Shapes are sized
    // in multiples of r, while most outline widths are fixed, so a small head gets relatively
    // thicker lines. A kind that matches no branch is drawn as the pea.
    if (kind == "garlic") {
        // The cloves are painted from left to right, each covering part of the outline of the one
        // before, which gives the bulb its folds. Together they reach 1.05 r to each side of cx.
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, cx + i * r * 0.45, cy + r * 0.1, r * 0.6, r * 0.9);
            cartoonFill(cr, Rgba::hex("#fbf6ea"), Rgba::hex("#7a6a52"), 3, cy - r, cy + r);
        }
        cairo_move_to(cr, cx - r * 0.2, cy - r * 0.7);
        cairo_curve_to(cr, cx - r * 0.1, cy - r * 1.3, cx + r * 0.1, cy - r * 1.3, cx + r * 0.2,
                       cy - r * 0.7);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#cfe69a"), Rgba::hex("#5a6a22"), 2.5, cy - r * 1.3, cy - r * 0.7);
        // The step of 2 skips the middle, leaving one crease on each side. Both curves are
        // gathered in one path and stroked together after the loop.
        for (int i = -1; i <= 1; i += 2) {
            cairo_move_to(cr, cx + i * r * 0.25, cy - r * 0.5);
            cairo_curve_to(cr, cx + i * r * 0.3, cy, cx + i * r * 0.3, cy + r * 0.5, cx + i * r * 0.2,
                           cy + r * 0.8);
        }
        setColor(cr, Rgba::hex("#d8c8a8"));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        eyes(cr, cx, cy + r * 0.15, r * 0.28, true);
    } else if (kind == "strawberry") {
        cairo_move_to(cr, cx, cy + r * 1.05);
        cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.2, cx - r * 1.1, cy - r * 0.9, cx, cy - r * 0.7);
        cairo_curve_to(cr, cx + r * 1.1, cy - r * 0.9, cx + r * 1.3, cy + r * 0.2, cx, cy + r * 1.05);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#f0343a"), Rgba::hex("#6a0a10"), 3, cy - r, cy + r);
        for (int i = 0; i < 9; ++i) {
            // Nine seeds in a 3 by 3 grid: the remainder gives the column and the whole-number
            // division gives the row. For i = 5 that is column 2 and row 1, so the seed lies at cx
            // + 0.55 r, cy + 0.1 r. The division has to stay in integers, or the rows would turn
            // into slanted lines.
            const double sx = cx + ((i % 3) - 1) * r * 0.55, sy = cy - r * 0.35 + (i / 3) * r * 0.45;
            ellipse(cr, sx, sy, r * 0.06, r * 0.1);
            fill(cr, Rgba::hex("#ffe680"));
        }
        // The leafy cap goes over the dent at the top of the berry, at cy - 0.7 r, where the two
        // body curves meet.
        star(cr, cx, cy - r * 0.75, r * 0.55, r * 0.2, 6);
        fillStroke(cr, Rgba::hex("#4cb83a"), Rgba::hex("#1e5a10"), 2.5);
        eyes(cr, cx, cy + r * 0.05, r * 0.26, false);
    } else if (kind == "cactus") {
        // The corner radius is half the width, which turns the rectangle into an upright capsule.
        roundedRect(cr, cx - r * 0.6, cy - r * 1.1, r * 1.2, r * 2.2, r * 0.6);
        cartoonFill(cr, Rgba::hex("#4fbf5a"), Rgba::hex("#12501a"), 3, cy - r, cy + r);
        for (int s = -1; s <= 1; s += 2) {
            // The x given here is the left edge, so the left arm has to be moved by its own width
            // of 0.5 r to mirror the right one. The right arm covers 0.62 r to 1.12 r from cx and
            // the left one -1.12 r to -0.62 r. The upright part below needs no such case, since it
            // is placed by its centre at 0.95 r.
            roundedRect(cr, cx + s * r * 0.62 - (s < 0 ? r * 0.5 : 0), cy - r * 0.1, r * 0.5, r * 0.3,
                        r * 0.15);
            cartoonFill(cr, Rgba::hex("#4fbf5a"), Rgba::hex("#12501a"), 2.5, cy - r * 0.1, cy + r * 0.2);
            roundedRect(cr, cx + s * r * 0.95 - r * 0.16, cy - r * 0.6, r * 0.32, r * 0.72, r * 0.16);
            cartoonFill(cr, Rgba::hex("#4fbf5a"), Rgba::hex("#12501a"), 2.5, cy - r * 0.6, cy + r * 0.1);
        }
        setColor(cr, Rgba::hex("#fff6c8"));
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < 8; ++i) {
            // Needles alternate between the left edge for even i and the right edge for odd i,
            // each 0.25 r lower than the last. For i = 3 the needle starts at cx + 0.55 r, cy -
            // 0.15 r, just inside the body, and ends outside it at 0.73 r.
            const double sy = cy - r * 0.9 + i * r * 0.25, sx = cx + ((i % 2) ? r * 0.55 : -r * 0.55);
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx + ((i % 2) ? r * 0.18 : -r * 0.18), sy - r * 0.06);
        }
        cairo_stroke(cr);
        ellipse(cr, cx, cy - r * 1.15, r * 0.22, r * 0.16);
        fillStroke(cr, Rgba::hex("#ff6fa8"), Rgba::hex("#7a1a40"), 2);
        eyes(cr, cx, cy - r * 0.35, r * 0.24, true);
    } else if (kind == "carrot") {
        cairo_move_to(cr, cx, cy + r * 1.15);
        cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.2, cx - r * 0.75, cy - r * 0.8, cx, cy - r * 0.8);
        cairo_curve_to(cr, cx + r * 0.75, cy - r * 0.8, cx + r * 0.9, cy + r * 0.2, cx, cy + r * 1.15);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#ff8a1f"), Rgba::hex("#7a3200"), 3, cy - r, cy + r);
        setColor(cr, Rgba::hex("#c85a00"));
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx - r * 0.4 + i * r * 0.1, cy + r * 0.2 + i * r * 0.25);
            cairo_line_to(cr, cx - r * 0.1 + i * r * 0.1, cy + r * 0.22 + i * r * 0.25);
        }
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            // The three leaves share the crown of the carrot as their pivot and fan out by 0.45
            // rad, about 26 degrees, to either side. As in leaves(), the fill runs after the
            // restore so that its y range is in picture coordinates.
            cairo_translate(cr, cx, cy - r * 0.8);
            cairo_rotate(cr, i * 0.45);
            ellipse(cr, 0, -r * 0.4, r * 0.16, r * 0.45);
            cairo_restore(cr);
            cartoonFill(cr, Rgba::hex("#5cc23a"), Rgba::hex("#1e5a10"), 2.2, cy - r * 1.6, cy - r * 0.8);
        }
        eyes(cr, cx, cy - r * 0.15, r * 0.24, true);
    } else if (kind == "watermelon") {
        ellipse(cr, cx, cy, r * 1.1, r);
        cartoonFill(cr, Rgba::hex("#3fae3a"), Rgba::hex("#0e4a12"), 3, cy - r, cy + r);
        setColor(cr, Rgba::hex("#1e6a1a"));
        // The stripe width grows with r, unlike the fixed outline widths, so the stripes keep
        // their share of the melon at any size.
        cairo_set_line_width(cr, r * 0.14);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, cx + i * r * 0.38, cy - r * 0.92);
            // The control points lie further out than the ends, in proportion to i, so the middle
            // stripe is straight and the outer ones bulge most, which makes the melon look round.
            // For i = 2 the stripe starts at 0.76 r and bends out to about 0.94 r, still inside
            // the 1.1 r body.
            cairo_curve_to(cr, cx + i * r * 0.5, cy - r * 0.3, cx + i * r * 0.5, cy + r * 0.3,
                           cx + i * r * 0.38, cy + r * 0.92);
        }
        cairo_stroke(cr);
        eyes(cr, cx, cy - r * 0.05, r * 0.28, false);
    } else {  // pea
        // The barrel comes first and the round head later, because the head has to cover the
        // barrel's lower end at cy - 0.55 r.
        roundedRect(cr, cx - r * 0.28, cy - r * 1.45, r * 0.56, r * 0.9, r * 0.2);
        cartoonFill(cr, Rgba::hex("#6ad04a"), Rgba::hex("#1e5a10"), 3, cy - r * 1.45, cy - r * 0.5);
        ellipse(cr, cx, cy - r * 1.45, r * 0.36, r * 0.18);
        fillStroke(cr, Rgba::hex("#1e3a10"), Rgba::hex("#1e5a10"), 2.5);
        ellipse(cr, cx, cy, r * 0.95, r * 0.9);
        cartoonFill(cr, Rgba::hex("#6ad04a"), Rgba::hex("#1e5a10"), 3, cy - r, cy + r);
        eyes(cr, cx, cy + r * 0.05, r * 0.26, true);
    }
    if (open > 0) {
        // Muzzle flash at the top when firing.
        const double fy = cy - r * 1.35;
        // Both stars shrink with open, so its value sets the strength of the flash: with r = 40
        // and open = 0.5 the outer star has radii of 11 and 4.4. The spot is the same for each
        // kind of plant.
        star(cr, cx, fy, r * 0.55 * open, r * 0.22 * open, 8);
        fill(cr, Rgba::hex("#fff3a0").withAlpha(0.9));
        star(cr, cx, fy, r * 0.3 * open, r * 0.12 * open, 8, 0.2);
        fill(cr, Rgba::hex("#ffffff"));
    }
}

void plant(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    // The values of index count from 1. The picture is built from back to front: shadow, stem,
    // leaves, pot, then the head, which alone is squashed.
    const double w = f.width, h = f.height;
    const std::string kind = param(f, "kind", "pea");
    const bool attack = param(f, "mode", "wait") == std::string("attack");
    // Attack frames: squash down then spring up and flash; waiting frames breathe a little.
    double squash = 0, open = 0, sway = 0;
    if (attack) {
        // Runs from 0 on the first frame to 1 on the last. A single-frame series takes 1, which
        // avoids dividing by zero.
        const double t = f.count > 1 ? (f.index - 1.0) / (f.count - 1.0) : 1.0;
        // A positive squash widens and flattens the head, a negative one stretches it. In a
        // three-frame attack the values are 0.12, -0.03 and 0, with open at 0, 0.8 and 0.6, so the
        // head ducks, springs up with the flash and settles.
        squash = (f.index == 1) ? 0.12 : -0.06 * (1 - t);
        open = (f.index == 1) ? 0 : 1 - 0.4 * t;
        // Two frames are too few for the full curve, so fixed values replace it: a weak flash of
        // 0.4 while the head is squashed, then a full one.
        if (f.count == 2) open = f.index == 2 ? 1 : 0.4;
    } else {
        // Odd frames are the resting pose. Even frames spread the leaves by 0.08 rad and flatten
        // the head by 3 percent, so a loop alternates between two poses whatever its length.
        sway = (f.index % 2) ? 0 : 0.08;
        squash = (f.index % 2) ? 0 : 0.03;
    }
    groundShadow(cr, w / 2, h * 0.97, w * 0.32, h * 0.035);
    // The same line is stroked twice, dark at width 9 and then green at width 5, which leaves a
    // dark border of 2 on each side.
    cairo_move_to(cr, w / 2, h * 0.74);
    cairo_line_to(cr, w / 2, h * 0.5);
    setColor(cr, Rgba::hex("#1e5a10"));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2, h * 0.74);
    cairo_line_to(cr, w / 2, h * 0.5);
    setColor(cr, Rgba::hex("#5cc23a"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    leaves(cr, w, h, sway);
    pot(cr, w, h);
    cairo_save(cr);
    const double headY = h * 0.42;
    // The scaling is done about the bottom of the head, at headY + r, so the head stays seated on
    // the stem while its top moves. With w = h = 100 the fixed point is y = 72, and a squash of
    // 0.12 lowers the centre from 42 to 45.6. The second translate has to undo the first exactly.
    cairo_translate(cr, w / 2, headY + w * 0.3);
    cairo_scale(cr, 1 + squash, 1 - squash);
    cairo_translate(cr, -w / 2, -(headY + w * 0.3));
    plantHead(cr, kind, w / 2, headY, w * 0.3, open);
    cairo_restore(cr);
}

void bullet(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2;
    const std::string kind = param(f, "kind", "pea");
    // The last frame stops one step short of a full turn, so a loop does not show the same angle
    // twice: four frames give 0, 90, 180 and 270 degrees. The max keeps a count of zero from
    // dividing by zero.
    const double spin = (f.index - 1) * 2 * M_PI / std::max(1, f.count);
    const double r = std::min(w, h) * 0.36;
    // A short motion trail below (bullets fly up).
    cairo_pattern_t* trail = cairo_pattern_create_linear(0, cy, 0, h);
    cairo_pattern_add_color_stop_rgba(trail, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(trail, 1, 1, 1, 1, 0);
    // Cairo takes its own reference to the pattern here, so the destroy after the fill only gives
    // up ours. The trail is painted before the rotation below, which keeps it pointing straight
    // down while the bullet spins.
    cairo_set_source(cr, trail);
    cairo_move_to(cr, cx - r * 0.6, cy);
    cairo_line_to(cr, cx + r * 0.6, cy);
    cairo_line_to(cr, cx, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(trail);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here on shapes are drawn around the origin, so the rotation turns them about their own
    // centre. The carrot and the spike have a point that must keep facing forwards, so they use
    // the angle for a small wobble instead.
    if (kind != "carrot" && kind != "spike") cairo_rotate(cr, spin);
    if (kind == "garlic") {
        cairo_move_to(cr, 0, -r);
        cairo_curve_to(cr, r * 0.9, -r * 0.3, r * 0.8, r * 0.9, 0, r * 0.9);
        cairo_curve_to(cr, -r * 0.8, r * 0.9, -r * 0.9, -r * 0.3, 0, -r);
        cartoonFill(cr, Rgba::hex("#fbf6ea"), Rgba::hex("#7a6a52"), 2, -r, r);
    } else if (kind == "strawberry") {
        ellipse(cr, 0, 0, r * 0.8, r);
        cartoonFill(cr, Rgba::hex("#f0343a"), Rgba::hex("#6a0a10"), 2, -r, r);
        ellipse(cr, -r * 0.2, -r * 0.1, r * 0.08, r * 0.12);
        ellipse(cr, r * 0.25, r * 0.25, r * 0.08, r * 0.12);
        fill(cr, Rgba::hex("#ffe680"));
    } else if (kind == "spike") {
        // The sine turns the full circle into a swing of at most 0.15 rad, about 9 degrees, each
        // way. Four frames give 0, 0.15, 0 and -0.15, so the loop closes smoothly.
        const double wobble = std::sin(spin) * 0.15;
        cairo_rotate(cr, wobble);
        cairo_move_to(cr, 0, -r * 1.3);
        cairo_line_to(cr, r * 0.3, r * 0.9);
        cairo_line_to(cr, -r * 0.3, r * 0.9);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#d8f0a0"), Rgba::hex("#3a5a10"), 2, -r, r);
    } else if (kind == "carrot") {
        // Only the width pulses, by up to 6 percent, and the length stays the same. This looks
        // like the root turning about its long axis.
        cairo_scale(cr, 1 + 0.06 * std::sin(spin), 1);
        cairo_move_to(cr, 0, -r * 1.3);
        cairo_curve_to(cr, r * 0.5, -r * 0.6, r * 0.45, r * 0.6, r * 0.3, r * 0.8);
        cairo_line_to(cr, -r * 0.3, r * 0.8);
        cairo_curve_to(cr, -r * 0.45, r * 0.6, -r * 0.5, -r * 0.6, 0, -r * 1.3);
        cartoonFill(cr, Rgba::hex("#ff8a1f"), Rgba::hex("#7a3200"), 2, -r, r);
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, i * r * 0.2, r * 1.0, r * 0.1, r * 0.25);
            fill(cr, Rgba::hex("#5cc23a"));
        }
    } else if (kind == "watermelon") {
        cairo_new_sub_path(cr);
        // Cairo's angles grow clockwise on screen, so 0 to pi is the lower half: a slice with its
        // flat cut at -0.2 r. The arc is drawn again below without closing it, so the rind colour
        // follows the curve and leaves the cut edge free.
        cairo_arc(cr, 0, -r * 0.2, r, 0, M_PI);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#ff4a5a"), Rgba::hex("#1e6a1a"), 3, -r, r);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -r * 0.2, r, 0, M_PI);
        setColor(cr, Rgba::hex("#3fae3a"));
        cairo_set_line_width(cr, r * 0.22);
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, i * r * 0.4, r * 0.2, r * 0.07, r * 0.12);
            fill(cr, Rgba::hex("#1a1a1a"));
        }
    } else if (kind == "pumpkin") {
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, i * r * 0.4, 0, r * 0.55, r * 0.85);
            cartoonFill(cr, Rgba::hex("#ff9a1f"), Rgba::hex("#7a3a00"), 2, -r, r);
        }
        // The stalk is drawn after the three lobes and reaches down to -0.8 r, slightly past the
        // top of the middle lobe at -0.85 r, so no gap shows.
        cairo_rectangle(cr, -r * 0.1, -r * 1.15, r * 0.2, r * 0.35);
        fill(cr, Rgba::hex("#4a8a2a"));
    } else {
        ellipse(cr, 0, 0, r, r);
        cartoonFill(cr, Rgba::hex("#6ad04a"), Rgba::hex("#1e5a10"), 2, -r, r);
    }
    cairo_restore(cr);
}

// A burst where a bullet lands: a splat in the bullet's colour with flying drops.
void splat(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2;
    const Rgba c = Rgba::hex(param(f, "color", "#ffe14d"));
    // The burst grows in equal steps from 0.45 of its size to full size; with five frames the
    // middle one is at 0.725.
    const double grow = f.count > 1 ? 0.45 + 0.55 * (f.index - 1.0) / (f.count - 1.0) : 1.0;
    const double fade =
        f.count > 1 ? 1 - 0.75 * std::max(0.0, (f.index - f.count * 0.5) / (f.count * 0.5)) : 1.0;
    const double r = std::min(w, h) * 0.3 * grow;
    // All shapes are drawn opaque into a group, which is then painted once with the fade. Fading
    // each shape on its own would let the overlapping ones show through each other.
    cairo_push_group(cr);
    cairo_new_sub_path(cr);
    for (int i = 0; i < 18; ++i) {
        const double a = i * M_PI / 9;
        // Odd points lie at 0.7 r and even ones between 0.85 r and 1.25 r, which gives nine uneven
        // spikes. The sine stands in for random numbers, so each run and each frame has the same
        // outline, only scaled.
        const double rr = (i % 2) ? r * 0.7 : r * (1.05 + 0.2 * std::sin(i * 1.7));
        const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cartoonFill(cr, c, c.darker(0.55), 2.5, cy - r, cy + r);
    ellipse(cr, cx, cy, r * 0.45, r * 0.45);
    fill(cr, c.lighter(0.6));
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + 0.3;
        // The drops lie at 1.4, 1.55 or 1.7 r in turn, beyond the longest spike of 1.25 r, so they
        // stay apart from the splat.
        const double d = r * (1.4 + 0.15 * (i % 3));
        ellipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.12, r * 0.12);
        fillStroke(cr, c, c.darker(0.55), 1.5);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

// The big explosion series ("nanguaHit%d.png"): a flash, a fireball, then smoke.
void explosion(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2;
    // A series of one frame shows the middle of the explosion, the fireball, and not the first
    // flash.
    const double t = f.count > 1 ? (f.index - 1.0) / (f.count - 1.0) : 0.5;
    // The square root makes the blast shoot out and then slow down: a quarter of the way through,
    // the factor is already 0.33 on its way from 0.18 to 0.48.
    const double r = std::min(w, h) * (0.18 + 0.3 * std::sqrt(t));
    // Full opacity until t = 0.7, then a straight fall to 0.15 on the last frame. At t = 0.85 it
    // is 0.575. As in splat(), the group makes the overlapping puffs fade as one picture.
    const double alpha = t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3 * 0.85;
    cairo_push_group(cr);
    for (int i = 0; i < 9; ++i) {
        // Adding t turns the ring of puffs by one radian over the whole series, so the cloud seems
        // to roll.
        const double a = i * 2 * M_PI / 9 + t;
        const double d = r * 0.55;
        ellipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.55, r * 0.55);
        // Yellow goes to orange in the first half and orange to grey in the second. Both mixing
        // amounts are 0 at t = 0.5, so the colour does not jump where the branches meet.
        const Rgba puff = t < 0.5 ? Rgba::hex("#ff8a1f").mix(Rgba::hex("#ffe14d"), 1 - t * 2)
                                  : Rgba::hex("#ff8a1f").mix(Rgba::hex("#6a6a6a"), (t - 0.5) * 2);
        cartoonFill(cr, puff, puff.darker(0.5), 2, cy - r, cy + r);
    }
    // The hot core shrinks while the fireball grows and is left out from t = 0.6 on, once smoke
    // has begun. The white star on top also loses opacity as t rises.
    if (t < 0.6) {
        ellipse(cr, cx, cy, r * 0.6 * (1 - t), r * 0.6 * (1 - t));
        fill(cr, Rgba::hex("#fffbe0"));
        star(cr, cx, cy, r * 1.3 * (1 - t * 0.5), r * 0.5, 10, t);
        fill(cr, Rgba::hex("#ffffff").withAlpha(0.6 * (1 - t)));
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

// The painters are local to this file, so this table is how other code reaches them. A new painter
// needs an entry here, under the name that picks it.
void registerPlantPainters(PainterTable& t) {
    t["plant"] = plant;
    t["bullet"] = bullet;
    t["splat"] = splat;
    t["explosion"] = explosion;
}

}  // namespace respack
