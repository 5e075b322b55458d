// Painters of the battle and mini-game effects: soil, death smoke, sweat, ice, aim, coins, chests,
// suns, the wheel and the cards.
#include <algorithm>
#include <cmath>

#include "respack/Paint.h"
#include "respack/Painters.h"

namespace respack {

namespace {
using namespace paint;

// Frame indexes start at 1, so a sequence runs from 0 on its first frame to exactly 1 on its last;
// frame 3 of 5 gives 0.5. A lone frame would divide by zero, so it gets 0.5 and shows the middle
// of the effect.
double progress(const FrameSpec& f) {
    return f.count > 1 ? (f.index - 1.0) / (f.count - 1.0) : 0.5;
}

// Deterministic pseudo-random numbers for scattered details.
double hash01(int a, int b) {
    // The arithmetic is unsigned so that the large products wrap instead of overflowing, which
    // would be undefined for int. The same pair gives the same value on every frame, so painters
    // seed by item and detail number, not by frame, to keep a detail steady through an animation.
    unsigned x = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // The result moves in steps of 0.0001 from 0 to 0.9999 and never reaches 1.
    return (x % 10000) / 10000.0;
}

// The ground breaking open as a zombie rises: clods fly up and fall back, the mound settles.
void soil(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    const Rgba dirt = Rgba::hex("#7a5232"), dark = Rgba::hex("#3a2414");
    // The sine lifts the mound to full height at t = 0.625, while the second factor lowers it
    // steadily, down to 0.65 of full height at t = 1. This one value also drives the hole's size
    // and the lift of the grass.
    const double mound = std::sin(std::min(1.0, t * 1.6) * M_PI * 0.5) * (1 - 0.35 * t);
    ellipse(cr, w / 2, h * 0.86, w * 0.42 * (0.5 + 0.5 * mound), h * 0.12 * (0.4 + mound));
    cartoonFill(cr, dirt, dark, 2.5, h * 0.7, h);
    ellipse(cr, w / 2, h * 0.84, w * 0.22 * mound, h * 0.05 * mound);
    fill(cr, Rgba::hex("#2a180c"));
    for (int i = 0; i < 9; ++i) {
        // Sideways speed lies between -0.45w and 0.45w, upward speed between 0.55h and 0.95h.
        const double vx = (hash01(i, 1) - 0.5) * w * 0.9, vy = h * (0.55 + 0.4 * hash01(i, 2));
        const double tt = t * 1.2;
        // Plain projectile motion with y growing downwards: the vy term lifts the clod and the
        // squared term pulls it back. A clod with vy = 0.65h is level with its start again at tt =
        // 0.5.
        const double x = w / 2 + vx * tt, y = h * 0.82 - vy * tt + h * 1.3 * tt * tt;
        // A clod vanishes once it sinks below the mound's middle. Even the fastest is gone by tt
        // of about 0.81, or t of about 0.67, so the last third of the animation shows only the
        // mound and grass.
        if (y > h * 0.9 || tt > 1.1) continue;
        const double s = w * (0.03 + 0.03 * hash01(i, 3));
        ellipse(cr, x, y, s, s * 0.8);
        fillStroke(cr, dirt.lighter(0.1 * (i % 3)), dark, 1.5);
    }
    // A tuft of grass on the rim.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.25 + i * 0.25);
        cairo_move_to(cr, x - 4, h * 0.8);
        cairo_line_to(cr, x, h * 0.68 - mound * 4);
        cairo_line_to(cr, x + 4, h * 0.8);
        fillStroke(cr, Rgba::hex("#5cc23a"), Rgba::hex("#1e5a10"), 1.5);
    }
}

// A black puff that swells and blows away, leaving a little ghost rising.
void deathSmoke(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    // Opaque up to t = 0.6, then a straight fade: 0.5 at t = 0.8 and 0 on the last frame.
    const double alpha = t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4;
    // Puffs and ghost are drawn opaque into a group and faded together at the end. Fading each
    // shape by itself would let the overlapping puffs show through one another. The group must be
    // popped before returning.
    cairo_push_group(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * M_PI / 8;
        const double spread = 0.2 + 0.7 * t;
        const double x = w / 2 + std::cos(a) * w * 0.22 * spread;
        const double y = h * 0.7 - t * h * 0.2 + std::sin(a) * h * 0.12 * spread;
        // The common radius swells from 0.16w to 0.26w at mid-animation and shrinks again. The
        // hash gives each puff its own factor of 0.8 to 1.2, the same on every frame, so sizes
        // don't flicker.
        const double r = w * (0.16 + 0.1 * std::sin(t * M_PI)) * (0.8 + 0.4 * hash01(i, 5));
        ellipse(cr, x, y, r, r);
        cartoonFill(cr, Rgba::hex("#3a3440"), Rgba::hex("#0c0a10"), 2, y - r, y + r);
    }
    // The ghost appears once the smoke has spread, then climbs from 0.6h to 0.18h by the last
    // frame.
    if (t > 0.3) {
        const double gy = h * 0.6 - (t - 0.3) * h * 0.6;
        // Without a new sub-path, cairo_arc would join its start to any point left in the current
        // path.
        cairo_new_sub_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half circle from left
        // to right, which makes the head. The path then drops down the right side and returns
        // leftwards along the hem.
        cairo_arc(cr, w / 2, gy, w * 0.12, M_PI, 2 * M_PI);
        cairo_line_to(cr, w / 2 + w * 0.12, gy + w * 0.16);
        // The four hem points sit at 0.09w, 0.03w, -0.03w and -0.09w from the centre, with depths
        // alternating between 0.1w and 0.16w for a ragged edge.
        for (int i = 0; i < 4; ++i)
            cairo_line_to(cr, w / 2 + w * 0.12 - (i + 0.5) * w * 0.06, gy + w * (0.1 + 0.06 * (i % 2)));
        cairo_line_to(cr, w / 2 - w * 0.12, gy + w * 0.16);
        cairo_close_path(cr);
        fillStroke(cr, Rgba{1, 1, 1, 0.85}, Rgba::hex("#5a5a6a"), 2);
        // Both eyes are gathered in one path and painted by a single fill.
        ellipse(cr, w / 2 - w * 0.04, gy, w * 0.02, w * 0.03);
        ellipse(cr, w / 2 + w * 0.04, gy, w * 0.02, w * 0.03);
        fill(cr, Rgba::hex("#1a1a1a"));
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void sweat(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    for (int i = 0; i < 3; ++i) {
        const double phase = std::fmod(t + i / 3.0, 1.0);
        const double x = w * (0.25 + i * 0.25), y = h * (0.2 + 0.6 * phase);
        const double s = w * 0.09;
        // Each drop is a closed teardrop of two mirrored curves, meeting in a point 1.6s above its
        // centre and a round base s below it.
        cairo_move_to(cr, x, y - s * 1.6);
        cairo_curve_to(cr, x + s, y - s * 0.2, x + s, y + s, x, y + s);
        cairo_curve_to(cr, x - s, y + s, x - s, y - s * 0.2, x, y - s * 1.6);
        fillStroke(cr, Rgba::hex("#8fd8ff").withAlpha(1 - phase * 0.5), Rgba::hex("#1a5a8a"), 1.6);
    }
}

// Puffs start a quarter cycle apart, then drift right while growing from 0.1h to 0.3h. Their
// opacity reaches 0 as the phase nears 1, which hides the jump back to the left when fmod wraps.
void dust(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    for (int i = 0; i < 4; ++i) {
        const double phase = std::fmod(t + i * 0.25, 1.0);
        const double x = w * (0.2 + 0.7 * phase), y = h * (0.75 - 0.2 * hash01(i, 9));
        const double r = h * (0.1 + 0.2 * phase);
        ellipse(cr, x, y, r, r * 0.8);
        fill(cr, Rgba::hex("#c8b08a").withAlpha(0.8 * (1 - phase)));
    }
    setColor(cr, Rgba::hex("#ffffff").withAlpha(0.7));
    cairo_set_line_width(cr, 2);
    // The streaks share one path and one stroke. Adding i to the sine's angle makes them sway out
    // of step with each other.
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.3 + i * 0.15), x0 = w * (0.5 + 0.1 * std::sin(t * 6 + i));
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x0 + w * 0.3, y);
    }
    cairo_stroke(cr);
}

void shadow(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    // The radii stop one unit short of the frame's edges. Nothing here depends on the frame index,
    // so a sequence would repeat one picture.
    groundShadow(cr, f.width / 2.0, f.height / 2.0, f.width / 2.0 - 1, f.height / 2.0 - 1, 0.45);
}

// Ice growing over a zombie from the ground up.
void frozen(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    // The ice line climbs from h to 0.1h and arrives at t of about 0.77, then holds for the
    // remaining frames. A single frame, at t = 0.5, is iced up to about 0.42h.
    const double top = h * (1 - 0.9 * std::min(1.0, t * 1.3));
    for (int i = 0; i < 7; ++i) {
        // Shards stand 0.13w apart but are 0.2w wide at the base, so they overlap and leave no gap
        // along the ground. Each tip lies up to 0.15h below the ice line, by an amount fixed for
        // that shard.
        const double x = w * (0.1 + i * 0.13), peak = top + h * 0.15 * hash01(i, 4);
        cairo_move_to(cr, x - w * 0.1, h);
        cairo_line_to(cr, x, peak);
        cairo_line_to(cr, x + w * 0.1, h);
        cairo_close_path(cr);
        fillStroke(cr, Rgba::hex("#bfe8ff").withAlpha(0.75), Rgba::hex("#3a8ac8"), 2);
    }
    cairo_move_to(cr, w * 0.3, h * 0.95);
    cairo_line_to(cr, w * 0.38, top + h * 0.2);
    setColor(cr, Rgba{1, 1, 1, 0.8});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Sparkles wait until the ice is nearly full height: at t = 0.6 its top is at about 0.3h.
    if (t > 0.6) {
        for (int i = 0; i < 3; ++i) {
            star(cr, w * (0.25 + 0.25 * i), top + h * (0.1 + 0.1 * i), w * 0.06, w * 0.015, 4);
            fill(cr, Rgba::hex("#ffffff"));
        }
    }
}

// A turning cross-hair that pulses.
void aim(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    // The pulse makes one full cycle, from 0.36 to 0.41, down to 0.31 and back. At its widest the
    // arms reach 1.2 * 0.41 = 0.492 of the smaller side, just inside the frame.
    const double r = std::min(w, h) * (0.36 + 0.05 * std::sin(t * 2 * M_PI));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // A quarter turn is enough: the four arms are 90 degrees apart, so the last frame matches the
    // first and the animation loops.
    cairo_rotate(cr, t * M_PI / 2);
    const Rgba red = Rgba::hex("#ff2a2a");
    // The white pass is 6 wide and the red one on top is 3 wide, which leaves a white rim of 1.5
    // on either side. Swapping the passes would bury the red.
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass ? red : Rgba::hex("#ffffff"));
        cairo_set_line_width(cr, pass ? 3 : 6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 0.45, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            // Saving and restoring per arm keeps each rotation relative to the turned cross-hair.
            // Otherwise the angles would add up from arm to arm.
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 2);
            cairo_move_to(cr, r * 0.6, 0);
            cairo_line_to(cr, r * 1.2, 0);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    ellipse(cr, 0, 0, 3, 3);
    fill(cr, red);
    cairo_restore(cr);
}

void appleBomb(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    const double r = std::min(w, h) * 0.3 * (1 + 0.25 * t);
    // Even frames are blended with white, so the fruit flashes on every other frame while it
    // swells by a quarter over the sequence.
    const Rgba red = Rgba::hex("#e8302a").mix(Rgba::hex("#ffffff"), (f.index % 2 == 0) ? 0.35 : 0);
    ellipse(cr, w / 2 - r * 0.35, h * 0.56, r * 0.75, r * 0.9);
    cartoonFill(cr, red, Rgba::hex("#5a0a08"), 3, h * 0.56 - r, h * 0.56 + r);
    ellipse(cr, w / 2 + r * 0.35, h * 0.56, r * 0.75, r * 0.9);
    cartoonFill(cr, red, Rgba::hex("#5a0a08"), 3, h * 0.56 - r, h * 0.56 + r);
    cairo_move_to(cr, w / 2, h * 0.56 - r * 0.8);
    cairo_curve_to(cr, w / 2 + r * 0.3, h * 0.56 - r * 1.4, w / 2 + r * 0.6, h * 0.56 - r * 1.1,
                   w / 2 + r * 0.7, h * 0.56 - r * 1.45);
    setColor(cr, Rgba::hex("#3a3a3a"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The spark sits on the end point of the fuse curve above, so the two positions must change
    // together. It grows from 0.35r to 0.6r.
    star(cr, w / 2 + r * 0.7, h * 0.56 - r * 1.45, r * (0.35 + 0.25 * t), r * 0.15, 7, t);
    fill(cr, Rgba::hex("#ffd23c"));
    ellipse(cr, w / 2 - r * 0.5, h * 0.56 - r * 0.45, r * 0.2, r * 0.12);
    fill(cr, Rgba{1, 1, 1, 0.55});
}

void sunflower(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h * 0.45, r = std::min(w, h) * 0.2;
    // The petals advance 15 degrees per frame, while the face and stem are drawn without this turn
    // and stay upright.
    const double turn = (f.index - 1) * M_PI / 12;
    for (int i = 0; i < 14; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, turn + i * M_PI / 7);
        ellipse(cr, r * 1.45, 0, r * 0.65, r * 0.28);
        // The path keeps the petal's rotated shape after the transform is undone. Restoring before
        // the fill puts the shading range in frame coordinates, so the light runs from top to
        // bottom over the whole flower instead of turning with each petal.
        cairo_restore(cr);
        cartoonFill(cr, Rgba::hex("#ffd21f"), Rgba::hex("#8a5a00"), 2, cy - r * 2, cy + r * 2);
    }
    // The disc covers the petals' inner ends, which start at 0.8r, so it has to be drawn after
    // them.
    ellipse(cr, cx, cy, r, r);
    cartoonFill(cr, Rgba::hex("#8a5a2a"), Rgba::hex("#3a2010"), 2.5, cy - r, cy + r);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * r * 0.35, cy - r * 0.15, r * 0.12, r * 0.16);
        fill(cr, Rgba::hex("#1a1a1a"));
    }
    cairo_new_sub_path(cr);
    // Angles from 0.2 pi to 0.8 pi lie below the centre because y points down, so the arc reads as
    // a smile.
    cairo_arc(cr, cx, cy + r * 0.1, r * 0.45, 0.2 * M_PI, 0.8 * M_PI);
    setColor(cr, Rgba::hex("#1a1a1a"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy + r * 2.1);
    cairo_line_to(cr, cx, h - 2);
    setColor(cr, Rgba::hex("#2e8a1a"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void sun(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, r = std::min(w, h) * 0.3;
    // Ten evenly spaced rays repeat every 0.63 radians, so a step of 0.31 is about half a ray:
    // rays and gaps nearly swap places on each frame.
    const double turn = (f.index - 1) * 0.31;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.9);
    // The outer stop has zero alpha. Beyond its last circle a radial gradient keeps its end
    // colour, so painting the whole surface leaves the corners untouched.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so dropping this one right away
    // is correct and prevents a leak. The other gradients here follow the same pattern.
    cairo_pattern_destroy(g);
    star(cr, w / 2, h / 2, r * 1.5, r * 0.95, 10, turn);
    fill(cr, Rgba::hex("#ffb81f"));
    ellipse(cr, w / 2, h / 2, r, r);
    cartoonFill(cr, Rgba::hex("#ffe14d"), Rgba::hex("#b86a00"), 2, h / 2 - r, h / 2 + r);
    ellipse(cr, w / 2 - r * 0.3, h / 2 - r * 0.35, r * 0.3, r * 0.18);
    fill(cr, Rgba{1, 1, 1, 0.6});
}

// A glowing ring that pulses (the double-weapon effect over the plant).
void aura(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    const Rgba c = Rgba::hex(param(f, "color", "#ffd23c"));
    const double r = std::min(w, h) * (0.34 + 0.08 * std::sin(t * 2 * M_PI));
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.5, w / 2, h / 2, r * 1.4);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
    // The band is brightest halfway between the two circles, at 0.95r, close to the ring of
    // sparkles at r. Both ends are transparent, so the middle stays clear.
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 0.65);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 8; ++i) {
        // Eight sparkles 45 degrees apart make a quarter turn over the sequence, so each lands on
        // another's starting place and the last frame matches the first.
        const double a = i * M_PI / 4 + t * M_PI / 2;
        star(cr, w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r, r * 0.14, r * 0.05, 4, a);
        fill(cr, Rgba::hex("#ffffff"));
    }
    text(cr, "x2", w / 2, h * 0.16, h * 0.16, Rgba::hex("#fff4a0"), Rgba::hex("#8a3a00"), 2.5);
}

// A golden dreamy frame over the whole battle: glowing corners and drifting sparkles.
void dream(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    for (int c = 0; c < 4; ++c) {
        // The low bit of c picks left or right and the high bit top or bottom; c = 2 is the lower
        // left corner.
        const double cx = (c % 2) ? w : 0, cy = (c / 2) ? h : 0;
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.45);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.3, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 24; ++i) {
        const double x = w * hash01(i, 11);
        // Sparkles rise by a quarter of the height and re-enter at the bottom. Adding h keeps the
        // value positive, since fmod keeps the sign of its input: a sparkle starting at 0.1h ends
        // at 0.85h instead of -0.15h, above the frame.
        const double y = std::fmod(h * hash01(i, 12) - t * h * 0.25 + h, h);
        const double s = 4 + 6 * hash01(i, 13);
        star(cr, x, y, s, s * 0.3, 4, t + i);
        // Opacity swings between 0 and 1, with an offset per sparkle so that they don't twinkle
        // together.
        fill(cr, Rgba::hex("#fff6c0").withAlpha(0.5 + 0.5 * std::sin((t + hash01(i, 14)) * 2 * M_PI)));
    }
}

// A coin seen turning about its vertical axis.
void spinCoin(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    // Dividing by the count, not by count - 1, stops the last frame one step short of a full turn,
    // so a loop has no doubled frame. With 8 frames the coin turns 45 degrees each and ends at
    // 315.
    const double a = (f.index - 1) * 2 * M_PI / std::max(1, f.count);
    // The lower limit keeps a coin seen edge-on visible as a thin sliver.
    const double squeeze = std::max(0.12, std::fabs(std::cos(a)));
    const double r = std::min(w, h) * 0.44;
    // A darker copy peeks out as the coin's thickness. Its offset is zero when the coin faces the
    // viewer, grows to about 1.3 near edge-on, and changes sides every half turn.
    ellipse(cr, w / 2 + (std::sin(a) > 0 ? 1.5 : -1.5) * (1 - squeeze), h / 2, r * squeeze, r);
    fill(cr, Rgba::hex("#b87800"));
    ellipse(cr, w / 2, h / 2, r * squeeze, r);
    cartoonFill(cr, Rgba::hex("#ffc928"), Rgba::hex("#8a5200"), 2, h / 2 - r, h / 2 + r);
    // The inner ring and the sign are left out when the face is too narrow to carry them.
    if (squeeze > 0.4) {
        ellipse(cr, w / 2, h / 2, r * squeeze * 0.65, r * 0.65);
        setColor(cr, Rgba::hex("#d18a00"));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // Squeezing the axes before drawing the text narrows the sign along with the coin.
        cairo_scale(cr, squeeze, 1);
        text(cr, "$", 0, 0, r * 0.9, Rgba::hex("#fff4b0"), Rgba::hex("#a86400"), 1.2);
        cairo_restore(cr);
    }
    ellipse(cr, w / 2 - r * squeeze * 0.35, h / 2 - r * 0.45, r * squeeze * 0.25, r * 0.15);
    fill(cr, Rgba{1, 1, 1, 0.6});
}

void goldStack(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    // The series number sets the height: number 1 gives three rows of 3, 2 and 1 coins. Rows are
    // drawn from the bottom up so that higher coins overlap lower ones.
    const int layers = 2 + f.number;
    const double r = w * 0.16;
    for (int row = 0; row < layers; ++row) {
        const int n = std::max(1, layers - row);
        for (int i = 0; i < n; ++i) {
            // Subtracting (n - 1) / 2 centres the row: three coins sit at -1.3r, 0 and 1.3r, and
            // two at -0.65r and 0.65r, over the gaps below.
            const double x = w / 2 + (i - (n - 1) / 2.0) * r * 1.3;
            const double y = h * 0.85 - row * r * 0.55;
            ellipse(cr, x, y, r * 0.6, r * 0.3);
            cartoonFill(cr, Rgba::hex("#ffc928"), Rgba::hex("#8a5200"), 1.8, y - r * 0.3, y + r * 0.3);
        }
    }
}

void chest(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    // Number 3 is purple and 2 orange-brown, both with gold trim; 1 is brown with silver trim. Any
    // other number falls back to brown with gold.
    const Rgba wood = f.number == 3   ? Rgba::hex("#6a3aa8")
                      : f.number == 2 ? Rgba::hex("#c8742a")
                                      : Rgba::hex("#9a5a2a");
    const Rgba trim = f.number == 1 ? Rgba::hex("#c8ccd6") : Rgba::hex("#ffcf2a");
    roundedRect(cr, w * 0.1, h * 0.42, w * 0.8, h * 0.48, 6);
    cartoonFill(cr, wood, wood.darker(0.6), 3, h * 0.42, h * 0.9);
    cairo_move_to(cr, w * 0.1, h * 0.46);
    cairo_curve_to(cr, w * 0.1, h * 0.12, w * 0.9, h * 0.12, w * 0.9, h * 0.46);
    cairo_close_path(cr);
    cartoonFill(cr, wood.lighter(0.1), wood.darker(0.6), 3, h * 0.15, h * 0.46);
    for (double x : {0.22, 0.72}) {
        cairo_rectangle(cr, w * x, h * 0.2, w * 0.07, h * 0.7);
        fillStroke(cr, trim, trim.darker(0.5), 1.8);
    }
    // The lock straddles the seam at 0.46h, so it must come after both the box and the lid.
    roundedRect(cr, w * 0.42, h * 0.38, w * 0.16, h * 0.18, 3);
    fillStroke(cr, trim, trim.darker(0.5), 2);
    // Light from inside.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.44, 0, w / 2, h * 0.44, w * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, g);
    // Painted last, the light tints the front of the chest as well, centred near the seam.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Rays of light for glows that turn ("blink.png").
void rays(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, r = std::min(w, h) / 2.0;
    const Rgba c = Rgba::hex(param(f, "color", "#fff2a0"));
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    for (int i = 0; i < 12; ++i) {
        // Each wedge spans 0.24 radians, about 14 degrees, out of every 30, so gaps remain between
        // rays. The frame index isn't read: the picture itself is the same on every frame.
        const double a = i * M_PI / 6;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + std::cos(a - 0.12) * r, h / 2 + std::sin(a - 0.12) * r);
        cairo_line_to(cr, w / 2 + std::cos(a + 0.12) * r, h / 2 + std::sin(a + 0.12) * r);
        cairo_close_path(cr);
    }
    // All twelve wedges form one path and share one gradient, which fades to nothing at their
    // outer ends.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void glow(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    // Elliptical for wide frames (floor lights), round for square ones.
    const Rgba c = Rgba::hex(param(f, "color", "#ffffff"));
    cairo_save(cr);
    cairo_translate(cr, f.width / 2.0, f.height / 2.0);
    // The scale turns the unit circle into an ellipse that touches the frame's edges: a 200 by 50
    // frame gets radii of 100 and 25. Width and height must be above zero, as a zero scale is an
    // error in cairo.
    cairo_scale(cr, f.width / 2.0, f.height / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    // The gradient is tied to the transform in force when it becomes the source, so this has to
    // happen while the scale is active.
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The air-strike card.
void bombCard(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    roundedRect(cr, 3, 3, w - 6, h - 6, 8);
    cartoonFill(cr, Rgba::hex("#3a6ad8"), Rgba::hex("#10205a"), 3, 0, h);
    roundedRect(cr, 8, 8, w - 16, h - 16, 5);
    setColor(cr, Rgba::hex("#ffd23c"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.45);
    // The bomb leans about 29 degrees to the left. Its shading range is therefore given around its
    // own centre, and the label is drawn after the restore so that it stays level.
    cairo_rotate(cr, -0.5);
    ellipse(cr, 0, 0, w * 0.14, h * 0.22);
    cartoonFill(cr, Rgba::hex("#4a4a5a"), Rgba::hex("#10101a"), 2.5, -h * 0.22, h * 0.22);
    cairo_move_to(cr, -w * 0.12, -h * 0.2);
    cairo_line_to(cr, 0, -h * 0.34);
    cairo_line_to(cr, w * 0.12, -h * 0.2);
    cairo_close_path(cr);
    fillStroke(cr, Rgba::hex("#e8402c"), Rgba::hex("#5a1010"), 2);
    cairo_restore(cr);
    text(cr, "AIR", w / 2, h * 0.82, h * 0.15, Rgba::hex("#ffffff"), Rgba::hex("#10205a"), 2);
}

void airplane(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const Rgba body = Rgba::hex("#5a8a3a"), edge = Rgba::hex("#1a3a10");
    cairo_move_to(cr, w * 0.55, h * 0.45);
    cairo_line_to(cr, w * 0.35, h * 0.05);
    cairo_line_to(cr, w * 0.25, h * 0.05);
    cairo_line_to(cr, w * 0.35, h * 0.45);
    cairo_close_path(cr);
    // The darker wing is drawn before the fuselage and the lighter one after it, so one lies
    // behind the body and the other in front.
    cartoonFill(cr, body.darker(0.15), edge, 2.5, 0, h);
    cairo_move_to(cr, w * 0.04, h * 0.5);
    cairo_curve_to(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.3, w * 0.96, h * 0.5);
    cairo_curve_to(cr, w * 0.8, h * 0.7, w * 0.1, h * 0.7, w * 0.04, h * 0.5);
    cartoonFill(cr, body, edge, 3, h * 0.3, h * 0.7);
    cairo_move_to(cr, w * 0.55, h * 0.55);
    cairo_line_to(cr, w * 0.35, h * 0.95);
    cairo_line_to(cr, w * 0.25, h * 0.95);
    cairo_line_to(cr, w * 0.35, h * 0.55);
    cairo_close_path(cr);
    cartoonFill(cr, body.lighter(0.1), edge, 2.5, 0, h);
    cairo_move_to(cr, w * 0.06, h * 0.5);
    cairo_line_to(cr, w * 0.0, h * 0.28);
    cairo_line_to(cr, w * 0.12, h * 0.45);
    cairo_close_path(cr);
    fillStroke(cr, body, edge, 2);
    ellipse(cr, w * 0.72, h * 0.44, w * 0.07, h * 0.08);
    fillStroke(cr, Rgba::hex("#bfe6ff"), edge, 2);
    // A thin half-transparent ellipse at the nose stands for the spinning propeller.
    ellipse(cr, w * 0.97, h * 0.5, w * 0.015, h * 0.3);
    fill(cr, Rgba{0.2, 0.2, 0.2, 0.5});
    for (int s = 0; s < 2; ++s) {
        ellipse(cr, w * 0.45, h * (0.3 + 0.4 * s), w * 0.03, w * 0.03);
        fill(cr, Rgba::hex("#e8402c"));
    }
}

// The falling bomb, its fuse sparking from frame to frame.
void bomb(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    // The tilt follows the frame index directly and stays within 0.12 radians either way, so it
    // works for a single frame too.
    const double wob = std::sin(f.index * 1.3) * 0.12;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.55);
    cairo_rotate(cr, wob);
    ellipse(cr, 0, 0, w * 0.3, h * 0.32);
    cartoonFill(cr, Rgba::hex("#3a3a48"), Rgba::hex("#0a0a10"), 3, -h * 0.32, h * 0.32);
    cairo_move_to(cr, -w * 0.25, -h * 0.22);
    cairo_line_to(cr, -w * 0.35, -h * 0.45);
    cairo_line_to(cr, w * 0.35, -h * 0.45);
    cairo_line_to(cr, w * 0.25, -h * 0.22);
    cairo_close_path(cr);
    fillStroke(cr, Rgba::hex("#e8402c"), Rgba::hex("#5a1010"), 2.5);
    ellipse(cr, -w * 0.1, -h * 0.08, w * 0.08, h * 0.05);
    fill(cr, Rgba{1, 1, 1, 0.4});
    cairo_restore(cr);
    // Only sequences get a spark. It is drawn outside the rotated block, so it doesn't swing with
    // the bomb, and its size alternates between 0.12w and 0.18w from frame to frame.
    if (f.count > 1) {
        star(cr, w / 2, h * 0.94, w * (0.12 + 0.06 * (f.index % 2)), w * 0.05, 6, f.index);
        fill(cr, Rgba::hex("#ffd23c"));
    }
}

// Cracks spreading across the loading screen from its middle.
void crack(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    // Unlike progress(), this starts above zero, so the first frame can already show cracks: with
    // 4 frames t is 0.25, 0.5, 0.75 and 1. A lone frame shows them in full.
    const double w = f.width, h = f.height, t = f.count > 1 ? f.index / double(f.count) : 1.0;
    setColor(cr, Rgba::hex("#ffe9a0"));
    // A wide dark line goes down first and a thin bright one over it, which gives the crack dark
    // edges.
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass ? Rgba::hex("#fff6d0") : Rgba::hex("#2a1000"));
        cairo_set_line_width(cr, pass ? 1.5 : 4);
        for (int b = 0; b < 10; ++b) {
            double x = w / 2, y = h / 2;
            const double dir = b * M_PI / 5 + hash01(b, 1) * 0.4;
            // The cast rounds down: t = 0.25 gives 2 segments and t = 1 gives 9. With no segments
            // the path is a lone point and nothing visible is stroked.
            const int steps = static_cast<int>(9 * t);
            cairo_move_to(cr, x, y);
            for (int s = 0; s < steps; ++s) {
                // The bend depends only on branch and segment, not on the frame or the pass. Each
                // frame thus extends the cracks of the one before, and the bright line follows the
                // dark one exactly.
                const double a = dir + (hash01(b, s + 10) - 0.5) * 0.9;
                x += std::cos(a) * w * 0.045;
                y += std::sin(a) * h * 0.06;
                cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
        }
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.3 * t);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.6 * t);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// The twelve-sector lucky wheel.
void wheel(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2.0 - 6;
    // The parameter is cut to a whole number. Colours alternate by index, so an even count is
    // needed for neighbours to differ all the way round.
    const int sectors = static_cast<int>(param(f, "sectors", 12.0));
    const Rgba a = Rgba::hex(param(f, "colorA", "#ffcf3a")), b = Rgba::hex(param(f, "colorB", "#e8402c"));
    ellipse(cr, cx, cy, r + 4, r + 4);
    fillStroke(cr, Rgba::hex("#7a3a10"), Rgba::hex("#3a1a08"), 3);
    for (int i = 0; i < sectors; ++i) {
        // Starting half a sector early centres sector 0 at the top: with 12 sectors it runs from
        // -105 to -75 degrees.
        const double a0 = -M_PI / 2 + (i - 0.5) * 2 * M_PI / sectors, a1 = a0 + 2 * M_PI / sectors;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r - 4, a0, a1);
        cairo_close_path(cr);
        fillStroke(cr, (i % 2) ? b : a, Rgba::hex("#7a3a10"), 2);
    }
    for (int i = 0; i < sectors; ++i) {
        const double ang = -M_PI / 2 + i * 2 * M_PI / sectors;
        // Half a sector past the centre of sector i is its border with the next, so the studs sit
        // on the dividing lines.
        ellipse(cr, cx + std::cos(ang + M_PI / sectors) * (r - 1),
                cy + std::sin(ang + M_PI / sectors) * (r - 1), 3, 3);
        fill(cr, Rgba::hex("#fff6c0"));
    }
    ellipse(cr, cx, cy, r * 0.16, r * 0.16);
    cartoonFill(cr, Rgba::hex("#ffcf3a"), Rgba::hex("#7a3a10"), 3, cy - r * 0.16, cy + r * 0.16);
}

void lightRing(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    // The margin of 12 equals the halo radius of a lit bulb, so halos just reach the frame's edge
    // without being cut.
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2.0 - 12;
    const int bulbs = static_cast<int>(param(f, "bulbs", 24.0));
    const int phase = f.index;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, Rgba::hex(param(f, "ringColor", "#8a3ad8")));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    for (int i = 0; i < bulbs; ++i) {
        const double a = i * 2 * M_PI / bulbs;
        // Odd and even bulbs swap on every frame; frame 1 lights the odd ones. For a seamless
        // chase, both the bulb count and the number of frames should be even.
        const bool on = ((i + phase) % 2) == 0;
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (on) {
            cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, 12);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.5, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        ellipse(cr, x, y, 5, 5);
        fillStroke(cr, on ? Rgba::hex("#fff6a0") : Rgba::hex("#8a7a40"), Rgba::hex("#3a2a00"), 1.5);
    }
}

// The wheel's pointer: it stands on the wheel's hub (its round end at the bottom) and points up.
void pin(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    cairo_move_to(cr, w / 2, h * 0.04);
    cairo_line_to(cr, w * 0.15, h * 0.65);
    cairo_curve_to(cr, w * 0.1, h * 0.95, w * 0.9, h * 0.95, w * 0.85, h * 0.65);
    cairo_close_path(cr);
    cartoonFill(cr, Rgba::hex("#e8402c"), Rgba::hex("#5a1010"), 3, 0, h);
    // Both radii come from the width, which keeps the hub round whatever the frame's proportions.
    ellipse(cr, w / 2, h * 0.72, w * 0.16, w * 0.16);
    fillStroke(cr, Rgba::hex("#ffd23c"), Rgba::hex("#5a3a00"), 2);
}

void puff(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, t = progress(f);
    const Rgba c = Rgba::hex(param(f, "color", "#ffffff"));
    // As with the death smoke, grouping lets the overlapping discs fade as one cloud, here down to
    // 0.4 opacity on the last frame.
    cairo_push_group(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7;
        // Discs start stacked in the centre, move out to 0.28w and shrink from 0.2w to 0.12w,
        // while the flash in the middle shrinks away.
        const double d = w * 0.28 * t, r = w * (0.2 - 0.08 * t);
        ellipse(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, r, r);
        cartoonFill(cr, c, c.darker(0.4), 2, 0, h);
    }
    star(cr, w / 2, h / 2, w * 0.3 * (1 - t), w * 0.1 * (1 - t), 4, t);
    fill(cr, Rgba::hex("#ffe14d"));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1 - 0.6 * t);
}

void exclaim(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    // Half a sine wave: no bounce on the first and last frames, the most in the middle. The max()
    // avoids dividing by zero when there is one frame.
    const double bounce = std::sin((f.index - 1) * M_PI / std::max(1, f.count - 1)) * 0.18;
    const double s = 1 + bounce;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The base scale of 0.84 leaves room for the bounce: at its peak 1.18 * 0.84 is about 0.99, so
    // the badge's shape still fits the frame.
    cairo_scale(cr, s * 0.84, s * 0.84);
    ellipse(cr, 0, 0, w * 0.5, h * 0.5);
    cartoonFill(cr, Rgba::hex("#ff3a2a"), Rgba::hex("#5a0a00"), 3, -h / 2, h / 2);
    text(cr, "!", 0, 0, h * 0.66, Rgba::hex("#ffffff"), Rgba::hex("#5a0a00"), 2);
    cairo_restore(cr);
}

void pokerIndex(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    static const char* faces[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Clamping keeps the table lookup in range: 0 draws the ace and 20 the king. Odd ranks come
    // out red and even ones dark.
    const int n = std::clamp(f.number, 1, 13);
    const Rgba c = (n % 2) ? Rgba::hex("#d81a1a") : Rgba::hex("#1a1a2a");
    double size = f.height * 0.8;
    double tw = 0, th = 0;
    textExtents(cr, faces[n - 1], size, true, tw, th);
    // Only labels that are too wide shrink, in proportion to the excess, leaving one unit free on
    // each side; this matters mostly for the two-character "10".
    if (tw > f.width - 2) size *= (f.width - 2) / tw;
    text(cr, faces[n - 1], f.width / 2.0, f.height / 2.0, size, c, Rgba{1, 1, 1, 0.9}, 1.2);
}

void pokerBack(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    roundedRect(cr, 2, 2, w - 4, h - 4, 12);
    cartoonFill(cr, Rgba::hex("#fffdf4"), Rgba::hex("#3a2a10"), 3, 0, h);
    roundedRect(cr, 9, 9, w - 18, h - 18, 8);
    setColor(cr, Rgba::hex("#c8a060"));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The margins are absolute, so the stars keep their distance from the corners at any card
        // size. As in dream(), the low bit of i picks the side and the high bit the row.
        const double cx = (i % 2) ? w - 22 : 22, cy = (i / 2) ? h - 22 : 22;
        star(cr, cx, cy, 6, 2.5, 4);
        fill(cr, Rgba::hex("#c8a060"));
    }
}

// A star of the scale game's row of six: gold and shining once won, a dull hollow before.
void starMark(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2 + h * 0.03;
    const double outer = std::min(w, h) * 0.47, inner = outer * 0.48;
    const bool lit = param(f, "lit", 0.0) > 0;
    if (lit) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, outer * 1.05);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.55, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    star(cr, cx, cy, outer * 0.92, inner * 0.92, 5, -M_PI / 2);
    if (lit) {
        cartoonFill(cr, Rgba::hex("#ffd23c"), Rgba::hex("#8a4a00"), 3, cy - outer, cy + outer);
        star(cr, cx - outer * 0.12, cy - outer * 0.18, outer * 0.34, inner * 0.3, 5, -M_PI / 2);
        fill(cr, Rgba{1, 1, 1, 0.55});
    } else {
        cartoonFill(cr, Rgba::hex("#8a7a66"), Rgba::hex("#3a2e22"), 3, cy - outer, cy + outer);
        star(cr, cx, cy + outer * 0.05, outer * 0.55, inner * 0.55, 5, -M_PI / 2);
        fill(cr, Rgba::hex("#5a4c3c"));
    }
}

// A strip of marquee bulbs on a dark rail: frames 1 and 2 light every other bulb in turn; the
// last frame of the series has every bulb dark.
void marquee(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const int bulbs = static_cast<int>(param(f, "bulbs", 8.0));
    const bool dark = f.index == f.count;
    roundedRect(cr, 2, h * 0.22, w - 4, h * 0.56, h * 0.28);
    cartoonFill(cr, Rgba::hex("#6a3a1a"), Rgba::hex("#2a1408"), 2.5, h * 0.22, h * 0.78);
    const double step = (w - h) / std::max(1, bulbs - 1), r = h * 0.2;
    for (int i = 0; i < bulbs; ++i) {
        const double x = h / 2 + i * step, y = h / 2;
        const bool on = !dark && ((i + f.index) % 2) == 0;
        if (on) {
            cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, h * 0.5);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, x, y, h * 0.5, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        ellipse(cr, x, y, r, r);
        cartoonFill(cr, on ? Rgba::hex("#fff4a0") : Rgba::hex("#9a8450"), Rgba::hex("#3a2a00"), 1.5, y - r,
                    y + r);
    }
}

// Three playing cards fanned out, the scale game's crest over its title plate.
void cardFan(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const double cardW = h * 0.62, cardH = h * 0.86;
    static const char* faces[] = {"A", "7", "K"};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.98);
        cairo_rotate(cr, (i - 1) * 0.38);
        const double x = -cardW / 2, y = -cardH - h * 0.06;
        roundedRect(cr, x, y, cardW, cardH, cardW * 0.12);
        cartoonFill(cr, Rgba::hex("#fffdf4"), Rgba::hex("#3a2a10"), 2.5, y, y + cardH);
        roundedRect(cr, x + 5, y + 5, cardW - 10, cardH - 10, cardW * 0.08);
        setColor(cr, Rgba::hex("#c8a060"));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        const Rgba ink = i == 1 ? Rgba::hex("#1a1a2a") : Rgba::hex("#d81a1a");
        text(cr, faces[i], 0, y + cardH * 0.36, cardH * 0.34, ink, Rgba{1, 1, 1, 0.9}, 1.2);
        star(cr, 0, y + cardH * 0.7, cardW * 0.16, cardW * 0.07, 5, -M_PI / 2);
        fillStroke(cr, Rgba::hex("#ffd23c"), Rgba::hex("#8a4a00"), 1.5);
        cairo_restore(cr);
    }
}

void camera(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    roundedRect(cr, w * 0.1, h * 0.28, w * 0.8, h * 0.56, 8);
    cartoonFill(cr, Rgba::hex("#4a4a5a"), Rgba::hex("#10101a"), 3, h * 0.28, h * 0.84);
    // The viewfinder starts above the body and overlaps its top edge, so the two read as one
    // piece.
    roundedRect(cr, w * 0.34, h * 0.16, w * 0.32, h * 0.16, 4);
    cartoonFill(cr, Rgba::hex("#4a4a5a"), Rgba::hex("#10101a"), 2.5, h * 0.16, h * 0.32);
    ellipse(cr, w / 2, h * 0.56, w * 0.2, w * 0.2);
    fillStroke(cr, Rgba::hex("#3a8ac8"), Rgba::hex("#10101a"), 3);
    ellipse(cr, w * 0.45, h * 0.5, w * 0.06, w * 0.05);
    fill(cr, Rgba{1, 1, 1, 0.7});
}

}  // namespace

void registerEffectPainters(PainterTable& t) {
    t["soil"] = soil;
    t["deathSmoke"] = deathSmoke;
    t["sweat"] = sweat;
    t["dust"] = dust;
    t["shadow"] = shadow;
    t["frozen"] = frozen;
    t["aim"] = aim;
    t["appleBomb"] = appleBomb;
    t["sunflower"] = sunflower;
    t["sun"] = sun;
    t["aura"] = aura;
    t["dream"] = dream;
    t["spinCoin"] = spinCoin;
    t["goldStack"] = goldStack;
    t["chest"] = chest;
    t["rays"] = rays;
    t["glow"] = glow;
    t["bombCard"] = bombCard;
    t["airplane"] = airplane;
    t["bomb"] = bomb;
    t["crack"] = crack;
    t["wheel"] = wheel;
    t["lightRing"] = lightRing;
    t["pin"] = pin;
    t["puff"] = puff;
    t["exclaim"] = exclaim;
    t["pokerIndex"] = pokerIndex;
    t["pokerBack"] = pokerBack;
    t["camera"] = camera;
    t["starMark"] = starMark;
    t["marquee"] = marquee;
    t["cardFan"] = cardFan;
}

}  // namespace respack
