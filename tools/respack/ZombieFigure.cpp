/*
 * Draws a left-facing cartoon zombie with cairo from a JSON description of its shape, colours,
 * head, hat, extras and prop. The constructor caches the values that fix the geometry, while
 * colours and extras are looked up in the JSON during painting. draw() paints a whole figure from
 * back to front, and drawPart() paints one piece of it; both end in the same helpers, which take
 * their joints from pivot() and the shared shoulder, hip and head heights so that the pieces meet.
 * Paint simply covers earlier paint, so the order of calls decides what is in front. Animation
 * keeps no state: the caller passes a phase in which 1.0 is one full cycle.
 */
#include "respack/ZombieFigure.h"

#include <cmath>
#include <vector>

#include "respack/Paint.h"

namespace respack {

namespace {
using namespace paint;

constexpr double kLine = 2.6;  // outline width in units

// Reads a colour from the description on each call, with the fallback used when the key is absent.
// A key that is present but not a string makes value() throw instead of falling back.
Rgba col(const nlohmann::json& d, const char* key, const char* fallback) {
    return Rgba::hex(d.value(key, std::string(fallback)));
}

// Linear search through the "extras" array. A missing array means no extras, a repeated name
// changes nothing, and a non-string entry reached before a match makes get() throw.
bool hasExtra(const nlohmann::json& d, const std::string& name) {
    if (!d.contains("extras")) return false;
    for (const auto& e : d["extras"])
        if (e.get<std::string>() == name) return true;
    return false;
}

// A limb: a thick rounded stroke with an outline, from (x0, y0) to (x1, y1).
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c) {
    // The round cap gives the limb its rounded ends and lets a very short limb still show as a
    // blob. It stays set on the context until something changes or restores it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c.darker(0.6));
    // The outline is a wider stroke laid under the coloured one: for a width of 9 it is 9 + 2 *
    // 2.6 = 14.2 units, leaving 2.6 visible on either side. The dark stroke must come first or it
    // would hide the limb.
    cairo_set_line_width(cr, width + 2 * kLine);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the same line has to be built again for the coloured pass.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // A highlight along the upper edge.
    cairo_move_to(cr, x0, y0 - width * 0.22);
    // The highlight is shifted straight up, not at right angles to the limb. It therefore runs
    // along the top of a level arm but lies close to the centre line of an upright leg.
    cairo_line_to(cr, x1, y1 - width * 0.22);
    setColor(cr, c.lighter(0.3).withAlpha(0.6));
    cairo_set_line_width(cr, width * 0.25);
    cairo_stroke(cr);
}
}  // namespace

// Copies the description and caches the values that the geometry and branching depend on. Absent
// keys give a plain round-headed human without a hat at normal proportions. A description that is
// not an object, or a key of the wrong type, makes value() throw out of the constructor.
ZombieFigure::ZombieFigure(const nlohmann::json& description) : d_(description) {
    shape_ = d_.value("shape", std::string("human"));
    head_ = d_.value("head", std::string("round"));
    hat_ = d_.value("hat", std::string(""));
    // Bounds, pivots and drawing in this class work in unscaled figure units; this factor does not
    // enter them.
    scale_ = d_.value("scale", 1.0);
    // Must not be negative: limb thickness and arm reach use its square root, so they grow more
    // slowly than the torso, which widens in direct proportion.
    width_ = d_.value("width", 1.0);
    headScale_ = d_.value("headSize", 1.0);
    // Places the head's centre so that its lower edge stays at y = 38 for any head size, and a
    // bigger head grows upwards instead of sinking into the torso. Size 1 gives a centre of 23 and
    // 23 + 15 = 38; size 1.5 gives 15.5 and 15.5 + 22.5 = 38.
    headY_ = 40 - 15 * headScale_ - 2;
}

// Tells which pieces drawPart() will paint. A car or bird replaces the limbs with one body
// drawing, so those shapes keep just a body and a head. For a human, the mere presence of the
// "prop" key counts, even if its value matches no known prop and nothing gets drawn.
bool ZombieFigure::hasPart(Part part) const {
    if (shape_ == "car" || shape_ == "bird") return part == Part::Body || part == Part::Head;
    if (part == Part::Prop) return d_.contains("prop");
    return true;
}

void ZombieFigure::bounds(double& x, double& y, double& w, double& h) const {
    // Leaves 22 units above the head for a hat or 4 without one, and never starts lower than -4.
    // At head size 1 the hatless value is 23 - 15 - 4 = 4, so -4 is used; with a hat it is -14.
    const double top = std::min(headY_ - 15 * headScale_ - (hat_.empty() ? 4 : 22), -4.0);
    // Wide figures get a wider box, but narrow ones keep the full 124 units because many props sit
    // at fixed x positions that do not shrink with width_.
    x = -62 * std::max(1.0, width_);
    y = top;
    w = 124 * std::max(1.0, width_);
    // Subtracting top keeps the lower edge at y = 104 whatever the head and hat do: a top of -14
    // gives a height of 118, and -14 + 118 = 104.
    h = 104 - top;
}

// Box around the head alone, wider than the skull to make room for ears, petals, hair and brims.
// The hat allowance is added to the height as well as taken from y, so a hat raises the top
// without moving the bottom. For head size 1 with a hat the box starts at y = -10 and is 55 high,
// ending at 45; without one it starts at 4 and is 41 high, again ending at 45.
void ZombieFigure::headBounds(double& x, double& y, double& w, double& h) const {
    const double r = 15 * headScale_;
    const double extra = hat_.empty() ? 4 : 18;
    x = -r * 1.9;
    y = headY_ - r - extra;
    w = r * 3.8;
    h = r * 2.2 + extra + 4;
}

// Joint of a part in figure coordinates, about which it can be turned. drawLeg() and drawArm()
// start their limbs from these same points, so changing a value moves the drawing along with the
// joint.
void ZombieFigure::pivot(Part part, double& x, double& y) const {
    switch (part) {
        case Part::BackArm:
            // The figure faces left, so the far limbs sit slightly to the right and the near ones
            // to the left. Scaling the offset by width_ keeps the limbs attached to a wider torso.
            x = 4 * width_;
            y = shoulderY_ + 2;
            break;
        case Part::FrontArm:
            x = -4 * width_;
            y = shoulderY_ + 2;
            break;
        case Part::BackLeg:
            x = 4 * width_;
            y = hipY_;
            break;
        case Part::FrontLeg:
            x = -4 * width_;
            y = hipY_;
            break;
        case Part::Head:
            x = 0;
            // The neck, a little above the chin, so that a tilted head stays overlapped with the
            // torso. At head size 1 this is 23 + 12 = 35, three units above the lower edge of the
            // head.
            y = headY_ + 12 * headScale_;
            break;
        case Part::Body:
            x = 0;
            y = hipY_;
            break;
        default:
            x = 0;
            y = hipY_;
            break;
    }
}

void ZombieFigure::drawLeg(cairo_t* cr, bool front, double phase) const {
    // The half-turn offset makes the legs swing in opposition. At phase 0 both hang straight down;
    // at 0.25 the front leg reaches 0.42 radians to the right, about 24 degrees, while the back
    // leg is equally far to the left.
    const double swing = std::sin(phase * 2 * M_PI + (front ? 0 : M_PI)) * 0.42;
    double px, py;
    pivot(front ? Part::FrontLeg : Part::BackLeg, px, py);
    const double len = 32;
    // The swing is measured from straight down, hence sine for x and cosine for y. At 0.42 radians
    // the foot moves about 13 units sideways and rises about 3, because the leg keeps its length
    // of 32.
    const double fx = px + std::sin(swing) * len, fy = py + std::cos(swing) * len;
    Rgba pants = col(d_, "pants", "#3a4a7a");
    // Far limbs are darkened so that they read as being behind the near ones where they overlap.
    if (!front) pants = pants.darker(0.15);
    // The leg stops two units short of the foot point, so its end is covered by the shoe, which is
    // painted afterwards.
    limb(cr, px, py, fx, fy - 2, 11 * std::sqrt(width_), pants);
    // Shoe pointing forward (left).
    const Rgba shoe = col(d_, "shoes", "#4a3020");
    // Spans from 12 units left of the foot to 5 units right, which puts the toe in the walking
    // direction. The shoe stays level while the leg swings.
    roundedRect(cr, fx - 12, fy - 5, 17, 9, 4);
    cartoonFill(cr, front ? shoe : shoe.darker(0.2), shoe.darker(0.6), kLine, fy - 5, fy + 4);
}

void ZombieFigure::drawArm(cairo_t* cr, bool front, double phase) const {
    double px, py;
    pivot(front ? Part::FrontArm : Part::BackArm, px, py);
    // The hand moves up and down by 3 units. The back arm runs 1.4 radians ahead of the front one,
    // so the two do not move in lockstep.
    const double bob = std::sin(phase * 2 * M_PI + (front ? 0 : 1.4)) * 3;
    const double reach = 30 * std::sqrt(width_);
    // Both arms stretch forwards to the left. For the front arm at width 1 the shoulder is at x =
    // -4 and the reach is 30, so the hand point is at x = -34.
    const double hx = px - reach, hy = py + 4 + bob;
    Rgba sleeve = col(d_, "shirt", "#6a8a3a");
    Rgba skin = col(d_, "skin", "#8fc36a");
    if (!front) {
        sleeve = sleeve.darker(0.18);
        skin = skin.darker(0.18);
    }
    // Muscled figures have bare arms too, and the limb below is then drawn once in skin colour.
    const bool sleeveless = hasExtra(d_, "sleeveless") || hasExtra(d_, "muscles");
    const double thick = (hasExtra(d_, "muscles") ? 13 : 9) * std::sqrt(width_);
    limb(cr, px, py, hx + 6, hy, thick, sleeveless ? skin : sleeve);
    // The bare forearm is a second, thinner limb over the lower part of the sleeve, starting 55%
    // of the way along. Its upper end follows half of the bob, which keeps it close to the line of
    // the sleeve as the hand moves.
    if (!sleeveless) limb(cr, px - reach * 0.55, py + 2 + bob * 0.5, hx + 6, hy, thick * 0.8, skin);
    // Hand with claw fingers.
    ellipse(cr, hx + 3, hy, thick * 0.62, thick * 0.55);
    fillStroke(cr, skin, skin.darker(0.6), kLine);
    // Three claws fanning out slightly: their roots are 2.6 units apart and their tips 3.2. They
    // go into one path and are stroked together.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, hx - 1, hy + i * 2.6);
        cairo_line_to(cr, hx - 6, hy + i * 3.2 + 0.8);
    }
    setColor(cr, skin.darker(0.6));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// Paints the torso and then the clothing extras on top of it. Several extras can be combined, and
// the order of the blocks decides what covers what: an apron hides the lower part of a tie, and a
// belt crosses the apron.
void ZombieFigure::drawBody(cairo_t* cr) const {
    // Car and bird have no torso, so the complete vehicle or bird stands in for it. There is no
    // phase at this point, so it is drawn at rest; draw() calls these helpers directly to animate
    // them.
    if (shape_ == "car") return drawCar(cr, 0);
    if (shape_ == "bird") return drawBird(cr, 0);
    const double w = 17 * width_;
    const Rgba shirt = col(d_, "shirt", "#6a8a3a");
    // Torso: wider at the shoulders, a ragged hem.
    cairo_move_to(cr, -w, shoulderY_ - 4);
    cairo_curve_to(cr, -w * 0.5, shoulderY_ - 8, w * 0.5, shoulderY_ - 8, w, shoulderY_ - 4);
    cairo_line_to(cr, w * 0.9, hipY_ + 2);
    // The hem runs from right to left in five teeth, starting from the right side already drawn.
    // Each tooth is 1.8w / 5 = 0.36w wide, about 6 units at width 1, and the tips alternate
    // between 6 and 8 units below the hip so that the edge looks torn. The fifth ends at -0.9w,
    // where closing the path forms the left side.
    for (int i = 0; i < 5; ++i) {
        const double x0 = w * 0.9 - (i + 0.5) * (w * 1.8 / 5), x1 = w * 0.9 - (i + 1) * (w * 1.8 / 5);
        cairo_line_to(cr, x0, hipY_ + 6 + (i % 2) * 2);
        cairo_line_to(cr, x1, hipY_ + 2);
    }
    cairo_close_path(cr);
    cartoonFill(cr, shirt, shirt.darker(0.6), kLine, shoulderY_ - 8, hipY_ + 6);
    if (hasExtra(d_, "stripes")) {
        // A cairo clip can only be narrowed, never widened, so the save and restore pair is what
        // removes it again. Without it the later extras would be cut off at the same rectangle.
        cairo_save(cr);
        cairo_rectangle(cr, -w, shoulderY_ - 6, 2 * w, hipY_ - shoulderY_ + 10);
        cairo_clip(cr);
        setColor(cr, col(d_, "stripeColor", "#ffffff").withAlpha(0.85));
        // Bands 3 units thick repeat every 7 units. The last may start just above the lower limit,
        // and the clip trims the part that runs over. They collect in one path and are filled
        // together.
        for (double y = shoulderY_; y < hipY_ + 4; y += 7) {
            cairo_rectangle(cr, -w, y, 2 * w, 3);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (hasExtra(d_, "dots")) {
        setColor(cr, col(d_, "dotColor", "#ffe14d"));
        for (int i = 0; i < 6; ++i) {
            // Lays out two rows of three: i % 3 picks the column and the integer division i / 3
            // the row. Odd dots sit 2 units lower to break up the grid. Dot 4, for instance, lands
            // in the middle column at 15 units below the shoulder line, and dot 3 beside it at 17.
            ellipse(cr, -w * 0.6 + (i % 3) * w * 0.6, shoulderY_ + 4 + (i / 3) * 11 + (i % 2) * 2, 2.6, 2.6);
            cairo_fill(cr);
        }
    }
    if (hasExtra(d_, "tie")) {
        cairo_move_to(cr, -2, shoulderY_ - 4);
        cairo_line_to(cr, 2, shoulderY_ - 4);
        cairo_line_to(cr, 3.5, shoulderY_ + 14);
        cairo_line_to(cr, 0, shoulderY_ + 18);
        cairo_line_to(cr, -3.5, shoulderY_ + 14);
        cairo_close_path(cr);
        fillStroke(cr, col(d_, "tieColor", "#d8402c"), Rgba::hex("#5a1a10"), 1.8);
    }
    if (hasExtra(d_, "apron")) {
        roundedRect(cr, -w * 0.7, shoulderY_ + 2, w * 1.4, hipY_ - shoulderY_ + 2, 4);
        cartoonFill(cr, col(d_, "apronColor", "#ffffff"), Rgba::hex("#6a6a6a"), 2, shoulderY_, hipY_);
    }
    if (hasExtra(d_, "belt")) {
        cairo_rectangle(cr, -w * 0.92, hipY_ - 6, w * 1.84, 6);
        fillStroke(cr, Rgba::hex("#ffcc33"), Rgba::hex("#7a4a00"), 1.8);
        roundedRect(cr, -4, hipY_ - 8, 8, 10, 2);
        fillStroke(cr, Rgba::hex("#ffe680"), Rgba::hex("#7a4a00"), 1.8);
    }
    if (hasExtra(d_, "muscles")) {
        setColor(cr, shirt.darker(0.4));
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, 0, shoulderY_);
        cairo_line_to(cr, 0, hipY_ - 8);
        cairo_move_to(cr, -w * 0.6, shoulderY_ + 8);
        cairo_curve_to(cr, -w * 0.3, shoulderY_ + 12, -w * 0.1, shoulderY_ + 10, 0, shoulderY_ + 7);
        cairo_move_to(cr, w * 0.6, shoulderY_ + 8);
        cairo_curve_to(cr, w * 0.3, shoulderY_ + 12, w * 0.1, shoulderY_ + 10, 0, shoulderY_ + 7);
        cairo_stroke(cr);
    }
    if (hasExtra(d_, "cape")) {
        // The cape is painted after the torso but hangs out to the right, behind the figure's
        // back. The lining is a smaller shape within it and has to follow the outer cloth to be
        // seen.
        cairo_move_to(cr, w * 0.4, shoulderY_ - 6);
        cairo_curve_to(cr, w * 2.2, shoulderY_ + 10, w * 2.4, hipY_ + 10, w * 1.9, hipY_ + 28);
        cairo_line_to(cr, w * 0.6, hipY_ + 18);
        cairo_close_path(cr);
        cartoonFill(cr, col(d_, "capeColor", "#2a1030"), Rgba::hex("#100008"), kLine, shoulderY_, hipY_ + 28);
        cairo_move_to(cr, w * 0.5, shoulderY_ - 4);
        cairo_curve_to(cr, w * 1.6, shoulderY_ + 8, w * 1.7, hipY_, w * 1.4, hipY_ + 16);
        cairo_line_to(cr, w * 0.7, hipY_ + 10);
        cairo_close_path(cr);
        fill(cr, col(d_, "capeInner", "#b0182a"));
    }
    // Torn patches and a stitched tear: every zombie is a little ragged.
    cairo_move_to(cr, w * 0.2, shoulderY_ + 10);
    cairo_line_to(cr, w * 0.55, shoulderY_ + 16);
    setColor(cr, shirt.darker(0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Three short ticks cross the tear at steps of 0.13w across and 2 down, which follows the
    // slope of the line just drawn. They reuse its colour and line width, since stroking clears
    // the path but not those settings.
    for (int i = 0; i < 3; ++i) {
        const double x = w * 0.25 + i * w * 0.13, y = shoulderY_ + 11 + i * 2;
        cairo_move_to(cr, x - 1, y - 2.5);
        cairo_line_to(cr, x + 1, y + 2.5);
    }
    cairo_stroke(cr);
}

// Paints eyes, mouth and teeth around a given centre. Sizes and offsets are fractions of r, so
// each head type can shift or shrink the face to fit its own front; line widths stay fixed. The
// outlines come from the "skin" colour even on heads painted in other colours.
void ZombieFigure::drawFace(cairo_t* cr, double cx, double cy, double r) const {
    const Rgba skin = col(d_, "skin", "#8fc36a");
    const Rgba eye = col(d_, "eyes", "#fffbe6");
    const Rgba pupil = col(d_, "pupil", "#1a1a1a");
    // Facing left: the big eye in front, the small one behind.
    ellipse(cr, cx - r * 0.42, cy - r * 0.12, r * 0.34, r * 0.36);
    fillStroke(cr, eye, skin.darker(0.65), 2);
    ellipse(cr, cx + r * 0.2, cy - r * 0.2, r * 0.24, r * 0.22);
    fillStroke(cr, eye, skin.darker(0.65), 2);
    // Both pupils sit left of the centre of their eyes, which makes the figure look where it
    // walks.
    ellipse(cr, cx - r * 0.5, cy - r * 0.08, r * 0.12, r * 0.13);
    fill(cr, pupil);
    ellipse(cr, cx + r * 0.15, cy - r * 0.17, r * 0.08, r * 0.08);
    fill(cr, pupil);
    // Dark rims under the eyes.
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down, so 0.35 to 0.8 of a half turn runs
    // under the eye. The new sub-path beforehand matters: cairo_arc otherwise draws a straight
    // line from an existing current point to its start.
    cairo_arc(cr, cx - r * 0.42, cy - r * 0.06, r * 0.42, 0.35 * M_PI, 0.8 * M_PI);
    setColor(cr, skin.darker(0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A crooked mouth with teeth.
    const double my = cy + r * 0.45;
    cairo_move_to(cr, cx - r * 0.75, my - r * 0.05);
    cairo_curve_to(cr, cx - r * 0.4, my + r * 0.22, cx - r * 0.05, my + r * 0.2, cx + r * 0.22,
                   my - r * 0.02);
    cairo_curve_to(cr, cx - r * 0.1, my + r * 0.06, cx - r * 0.5, my + r * 0.04, cx - r * 0.75,
                   my - r * 0.05);
    fillStroke(cr, Rgba::hex("#4a1016"), skin.darker(0.7), 1.8);
    // Teeth are 0.13r wide at a spacing of 0.26r, so the gaps equal the teeth. The middle one
    // hangs 0.04r lower to look crooked. They must follow the mouth fill, which would hide them.
    for (int i = 0; i < 3; ++i) {
        const double tx = cx - r * 0.6 + i * r * 0.26;
        cairo_rectangle(cr, tx, my - r * 0.02 + (i == 1 ? r * 0.04 : 0), r * 0.13, r * 0.13);
    }
    fill(cr, Rgba::hex("#fff8dc"));
}

// Paints the headgear named by hat_, sized by the head radius; an empty or unknown name paints
// nothing. drawHead() decides whether this happens before or after the head, so shapes meant to
// sit behind it rely on being called first.
void ZombieFigure::drawHat(cairo_t* cr, double cx, double cy, double r) const {
    const Rgba c = col(d_, "hatColor", "#d8402c");
    const Rgba edge = c.darker(0.6);
    const double top = cy - r;
    if (hat_ == "cap") {
        cairo_new_sub_path(cr);
        // An arc from pi to 2 pi is the upper half of a circle here, and closing it gives a
        // flat-bottomed dome. The same construction serves the straw hat and the helmet.
        cairo_arc(cr, cx + r * 0.05, top + r * 0.55, r * 0.9, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cartoonFill(cr, c, edge, kLine, top - r * 0.35, top + r * 0.55);
        // The peak sticks out to the left, in the direction the figure faces.
        roundedRect(cr, cx - r * 1.5, top + r * 0.42, r * 0.9, r * 0.26, r * 0.1);
        cartoonFill(cr, c.darker(0.1), edge, kLine * 0.8, top + r * 0.4, top + r * 0.7);
    } else if (hat_ == "straw") {
        ellipse(cr, cx, top + r * 0.4, r * 1.55, r * 0.32);
        cartoonFill(cr, Rgba::hex("#f2cf5b"), Rgba::hex("#7a5a10"), kLine, top + r * 0.1, top + r * 0.7);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, top + r * 0.35, r * 0.8, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#f7dc74"), Rgba::hex("#7a5a10"), kLine, top - r * 0.5, top + r * 0.35);
        cairo_rectangle(cr, cx - r * 0.8, top + r * 0.1, r * 1.6, r * 0.22);
        fill(cr, Rgba::hex("#d8302a"));
    } else if (hat_ == "chef") {
        roundedRect(cr, cx - r * 0.7, top - r * 0.2, r * 1.4, r * 0.7, r * 0.1);
        cartoonFill(cr, Rgba::hex("#ffffff"), Rgba::hex("#7a7a7a"), kLine, top - r * 0.2, top + r * 0.5);
        // The three puffs are spaced by their own radius, so neighbours overlap and read as one
        // cloth top.
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, cx + i * r * 0.5, top - r * 0.55, r * 0.5, r * 0.5);
            cartoonFill(cr, Rgba::hex("#ffffff"), Rgba::hex("#7a7a7a"), kLine, top - r, top);
        }
    } else if (hat_ == "helmet") {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, top + r * 0.7, r * 1.05, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cartoonFill(cr, c, edge, kLine, top - r * 0.4, top + r * 0.7);
        cairo_rectangle(cr, cx - r * 0.12, top - r * 0.34, r * 0.24, r * 1.0);
        fill(cr, Rgba{1, 1, 1, 0.7});
    } else if (hat_ == "crown") {
        cairo_move_to(cr, cx - r * 0.8, top + r * 0.2);
        cairo_line_to(cr, cx - r * 0.9, top - r * 0.7);
        cairo_line_to(cr, cx - r * 0.45, top - r * 0.2);
        cairo_line_to(cr, cx, top - r * 0.9);
        cairo_line_to(cr, cx + r * 0.45, top - r * 0.2);
        cairo_line_to(cr, cx + r * 0.9, top - r * 0.7);
        cairo_line_to(cr, cx + r * 0.8, top + r * 0.2);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#ffcf2a"), Rgba::hex("#7a4a00"), kLine, top - r, top + r * 0.2);
        ellipse(cr, cx, top - r * 0.1, r * 0.14, r * 0.14);
        fill(cr, Rgba::hex("#e8302a"));
    } else if (hat_ == "pigtails") {
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * r * 1.05, cy - r * 0.1, r * 0.38, r * 0.55);
            cartoonFill(cr, c, edge, kLine, cy - r * 0.7, cy + r * 0.5);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - r * 0.05, r * 1.02, M_PI * 1.05, M_PI * 1.95);
        cairo_close_path(cr);
        cartoonFill(cr, c, edge, kLine, top, cy);
        ellipse(cr, cx + r * 0.5, top + r * 0.1, r * 0.25, r * 0.18);
        fill(cr, Rgba::hex("#ff6fa8"));
    } else if (hat_ == "curls") {
        for (int i = 0; i < 7; ++i) {
            // Spreads seven curls over the upper half circle in steps of 30 degrees. The division
            // must be by 6.0: with integers the fraction would be 0 up to the last curl. Curl 3
            // has an angle of 1.5 pi, which is straight up.
            const double a = M_PI * (1.0 + i / 6.0);
            ellipse(cr, cx + std::cos(a) * r * 0.9, cy - r * 0.1 + std::sin(a) * r * 0.9, r * 0.36, r * 0.36);
            cartoonFill(cr, c, edge, kLine * 0.8, top - r * 0.3, cy);
        }
    } else if (hat_ == "clown") {
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 3; ++i) {
                // Each side gets three puffs that move outwards from 0.95r to 1.35r as they go
                // down from 0.4r above the centre to 0.3r below it.
                ellipse(cr, cx + s * r * (0.95 + i * 0.2), cy - r * 0.4 + i * r * 0.35, r * 0.38, r * 0.36);
                cartoonFill(cr, c, edge, kLine * 0.8, cy - r, cy + r * 0.5);
            }
        cairo_move_to(cr, cx - r * 0.5, top + r * 0.1);
        cairo_line_to(cr, cx, top - r * 1.1);
        cairo_line_to(cr, cx + r * 0.5, top + r * 0.1);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#3fa8ff"), Rgba::hex("#15406a"), kLine, top - r, top);
        ellipse(cr, cx, top - r * 1.1, r * 0.16, r * 0.16);
        fill(cr, Rgba::hex("#ffe14d"));
    } else if (hat_ == "mask") {
        cairo_rectangle(cr, cx - r * 1.02, cy - r * 0.36, r * 2.04, r * 0.42);
        fill(cr, Rgba::hex("#1a1a1a"));
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - r * 0.1, r * 1.04, M_PI * 1.05, M_PI * 1.95);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#2a2a2a"), Rgba::hex("#000000"), kLine, top, cy);
    } else if (hat_ == "horns") {
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx + s * r * 0.45, top + r * 0.3);
            cairo_curve_to(cr, cx + s * r * 0.9, top - r * 0.2, cx + s * r * 1.1, top - r * 0.6,
                           cx + s * r * 0.9, top - r * 0.9);
            cairo_curve_to(cr, cx + s * r * 0.8, top - r * 0.3, cx + s * r * 0.6, top, cx + s * r * 0.15,
                           top + r * 0.15);
            cairo_close_path(cr);
            cartoonFill(cr, Rgba::hex("#f4ecd8"), Rgba::hex("#5a4a30"), kLine, top - r, top + r * 0.3);
        }
    } else if (hat_ == "hair") {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - r * 0.05, r * 1.03, M_PI * 1.02, M_PI * 1.98);
        // The arc ends on the right, so the fringe zigzags back from right to left: x runs from cx
        // + r to cx - r in five points, with odd ones 0.16r lower. Going the other way would make
        // the outline cross itself.
        for (int i = 0; i < 5; ++i)
            cairo_line_to(cr, cx + r - i * r * 0.5, cy - r * 0.62 + (i % 2) * r * 0.16);
        cairo_close_path(cr);
        cartoonFill(cr, c, edge, kLine, top, cy);
    }
}

// Picks a head by name, with unknown names falling through to the ordinary round one. The special
// heads return early, so a red nose or a hat worn in front does not appear on them; "vampire" is a
// variation of the round head and keeps both.
void ZombieFigure::drawHead(cairo_t* cr) const {
    const double r = 15 * headScale_;
    const double cx = -2, cy = headY_;
    const Rgba skin = col(d_, "skin", "#8fc36a");
    const Rgba edge = skin.darker(0.6);
    // Hair that frames the head is painted first so that the head covers its inner part. This
    // comes before the head types branch, so special heads can have it as well.
    if (hat_ == "pigtails" || hat_ == "clown" || hat_ == "curls") drawHat(cr, cx, cy, r);  // hair behind
    if (head_ == "pumpkin") {
        // Five overlapping ellipses from left to right form the ribs, each covering part of the
        // one before.
        for (int i = -2; i <= 2; ++i) {
            ellipse(cr, cx + i * r * 0.36, cy, r * 0.55, r * 0.95);
            cartoonFill(cr, Rgba::hex("#ff9a1f"), Rgba::hex("#7a3a00"), kLine, cy - r, cy + r);
        }
        cairo_rectangle(cr, cx - r * 0.12, cy - r * 1.3, r * 0.24, r * 0.4);
        fillStroke(cr, Rgba::hex("#4a8a2a"), Rgba::hex("#1a3a0a"), 2);
        // Carved face, glowing.
        cairo_move_to(cr, cx - r * 0.7, cy - r * 0.35);
        cairo_line_to(cr, cx - r * 0.35, cy - r * 0.05);
        cairo_line_to(cr, cx - r * 0.05, cy - r * 0.35);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + r * 0.15, cy - r * 0.35);
        cairo_line_to(cr, cx + r * 0.4, cy - r * 0.05);
        cairo_line_to(cr, cx + r * 0.65, cy - r * 0.35);
        cairo_close_path(cr);
        // The upper lip alternates between 0.3r and 0.52r below the centre in steps of 0.22r,
        // ending at 0.62r on the right; the two points after it bring the lower lip back to the
        // left. Eyes and mouth are closed outlines in one path, so a single fill gives them the
        // same glow.
        cairo_move_to(cr, cx - r * 0.7, cy + r * 0.3);
        for (int i = 0; i < 6; ++i)
            cairo_line_to(cr, cx - r * 0.7 + (i + 1) * r * 0.22, cy + r * 0.3 + ((i % 2) ? 0 : r * 0.22));
        cairo_line_to(cr, cx + r * 0.6, cy + r * 0.55);
        cairo_line_to(cr, cx - r * 0.6, cy + r * 0.6);
        cairo_close_path(cr);
        fill(cr, Rgba::hex("#ffe95a"));
        return;
    }
    if (head_ == "apple") {
        ellipse(cr, cx - r * 0.4, cy, r * 0.75, r * 0.92);
        cartoonFill(cr, Rgba::hex("#e8302a"), Rgba::hex("#5a0a08"), kLine, cy - r, cy + r);
        ellipse(cr, cx + r * 0.4, cy, r * 0.75, r * 0.92);
        cartoonFill(cr, Rgba::hex("#e8302a"), Rgba::hex("#5a0a08"), kLine, cy - r, cy + r);
        cairo_move_to(cr, cx, cy - r * 0.8);
        cairo_line_to(cr, cx + r * 0.1, cy - r * 1.3);
        setColor(cr, Rgba::hex("#5a3010"));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ellipse(cr, cx + r * 0.4, cy - r * 1.2, r * 0.35, r * 0.15);
        fillStroke(cr, Rgba::hex("#5ac03a"), Rgba::hex("#1a4a0a"), 1.6);
        ellipse(cr, cx - r * 0.5, cy - r * 0.5, r * 0.2, r * 0.12);
        fill(cr, Rgba{1, 1, 1, 0.5});
        // The face is moved down and shrunk slightly to fit on the two lobes, and it comes after
        // them so that their outlines do not run across it.
        drawFace(cr, cx, cy + r * 0.1, r * 0.9);
        // A lit fuse: it is a bomb.
        cairo_move_to(cr, cx + r * 0.1, cy - r * 1.3);
        cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.6, cx + r * 0.8, cy - r * 1.3, cx + r * 0.9,
                       cy - r * 1.6);
        setColor(cr, Rgba::hex("#3a3a3a"));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        star(cr, cx + r * 0.9, cy - r * 1.62, r * 0.3, r * 0.12, 6);
        fill(cr, Rgba::hex("#ffd23c"));
        return;
    }
    if (head_ == "sunflower") {
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            // The rotation is undone before painting. The current path is not part of what cairo
            // saves and restores, so the turned petal survives, while the y values passed to
            // cartoonFill are again in the figure's own coordinates.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            ellipse(cr, r * 1.15, 0, r * 0.5, r * 0.22);
            cairo_restore(cr);
            cartoonFill(cr, Rgba::hex("#ffd21f"), Rgba::hex("#8a5a00"), 1.8, cy - r * 1.6, cy + r * 1.6);
        }
        // The disc covers the inner ends of the petals: they start at 0.65r from the centre and
        // the disc reaches 0.85r.
        ellipse(cr, cx, cy, r * 0.85, r * 0.85);
        cartoonFill(cr, Rgba::hex("#8a5a2a"), Rgba::hex("#3a2010"), kLine, cy - r, cy + r);
        drawFace(cr, cx, cy, r * 0.8);
        return;
    }
    if (head_ == "wolf") {
        // Uses the same "skin" key as other heads but with a grey fallback, so a wolf without a
        // colour does not come out green. The head has its own features and does not call
        // drawFace().
        const Rgba fur = col(d_, "skin", "#8a8a94");
        for (int s = -1; s <= 1; s += 2) {  // ears
            cairo_move_to(cr, cx + s * r * 0.3, cy - r * 0.7);
            cairo_line_to(cr, cx + s * r * 0.75, cy - r * 1.55);
            cairo_line_to(cr, cx + s * r * 0.95, cy - r * 0.45);
            cairo_close_path(cr);
            cartoonFill(cr, fur, fur.darker(0.6), kLine, cy - r * 1.5, cy);
        }
        ellipse(cr, cx, cy, r, r * 0.95);
        cartoonFill(cr, fur, fur.darker(0.6), kLine, cy - r, cy + r);
        // Snout forward (left).
        ellipse(cr, cx - r * 0.75, cy + r * 0.3, r * 0.6, r * 0.4);
        cartoonFill(cr, fur.lighter(0.35), fur.darker(0.6), kLine, cy, cy + r * 0.7);
        ellipse(cr, cx - r * 1.25, cy + r * 0.15, r * 0.16, r * 0.13);
        fill(cr, Rgba::hex("#1a1a1a"));
        ellipse(cr, cx - r * 0.3, cy - r * 0.25, r * 0.22, r * 0.18);
        fillStroke(cr, Rgba::hex("#ffe14d"), fur.darker(0.6), 1.6);
        ellipse(cr, cx - r * 0.35, cy - r * 0.24, r * 0.08, r * 0.12);
        fill(cr, Rgba::hex("#1a1a1a"));
        cairo_move_to(cr, cx - r * 1.2, cy + r * 0.5);
        cairo_line_to(cr, cx - r * 0.5, cy + r * 0.55);
        setColor(cr, fur.darker(0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Two fangs 0.35r apart hang from the mouth line just stroked, and are filled in one go.
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, cx - r * (1.05 - i * 0.35), cy + r * 0.52);
            cairo_line_to(cr, cx - r * (0.98 - i * 0.35), cy + r * 0.72);
            cairo_line_to(cr, cx - r * (0.9 - i * 0.35), cy + r * 0.52);
            cairo_close_path(cr);
        }
        fill(cr, Rgba::hex("#ffffff"));
        // The wolf's patched hat.
        ellipse(cr, cx + r * 0.2, cy - r * 0.85, r * 0.55, r * 0.22);
        cartoonFill(cr, Rgba::hex("#c8742a"), Rgba::hex("#5a3010"), 2, cy - r, cy - r * 0.6);
        return;
    }
    if (head_ == "monkey") {
        const Rgba fur = col(d_, "fur", "#a0622a");
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * r * 1.0, cy, r * 0.32, r * 0.36);
            cartoonFill(cr, skin, edge, kLine, cy - r * 0.4, cy + r * 0.4);
        }
        ellipse(cr, cx, cy, r, r);
        cartoonFill(cr, fur, fur.darker(0.6), kLine, cy - r, cy + r);
        ellipse(cr, cx - r * 0.2, cy + r * 0.15, r * 0.72, r * 0.68);
        cartoonFill(cr, skin, edge, 2, cy - r * 0.5, cy + r * 0.8);
        // Centred on the pale face patch, which is set to the left, and not on the skull.
        drawFace(cr, cx - r * 0.15, cy + r * 0.1, r * 0.75);
        // The golden circlet.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + r * 0.15, r * 1.0, M_PI * 1.12, M_PI * 1.88);
        setColor(cr, Rgba::hex("#7a4a00"));
        cairo_set_line_width(cr, 5);
        // Keeps the path for a second pass: the dark 5-unit stroke stays visible for one unit on
        // either side of the 3-unit gold stroke.
        cairo_stroke_preserve(cr);
        setColor(cr, Rgba::hex("#ffcf2a"));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        return;
    }
    if (head_ == "yeti") {
        // Ten tufts, 36 degrees apart, reach 0.8r + 0.42r = 1.22r from the centre and give a
        // shaggy edge. Their outlines also run through the middle of the head, which the plain
        // disc of 0.95r after the loop paints over; that disc has no outline, so no ring shows.
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5;
            ellipse(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.42, r * 0.42);
            cartoonFill(cr, Rgba::hex("#f4f8ff"), Rgba::hex("#5a6a8a"), kLine * 0.8, cy - r * 1.2,
                        cy + r * 1.2);
        }
        ellipse(cr, cx, cy, r * 0.95, r * 0.95);
        fill(cr, Rgba::hex("#f4f8ff"));
        ellipse(cr, cx - r * 0.15, cy + r * 0.05, r * 0.65, r * 0.55);
        cartoonFill(cr, Rgba::hex("#9ad0ff"), Rgba::hex("#2a4a7a"), 2, cy - r * 0.5, cy + r * 0.6);
        drawFace(cr, cx - r * 0.15, cy + r * 0.05, r * 0.62);
        return;
    }
    if (head_ == "ghost") {
        ellipse(cr, cx, cy, r * 0.95, r * 1.05);
        cartoonFill(cr, Rgba::hex("#1a1a22"), Rgba::hex("#000000"), kLine, cy - r, cy + r);
        ellipse(cr, cx - r * 0.2, cy, r * 0.62, r * 0.8);
        cartoonFill(cr, Rgba::hex("#f6f6f0"), Rgba::hex("#6a6a6a"), 2, cy - r, cy + r);
        ellipse(cr, cx - r * 0.45, cy - r * 0.15, r * 0.13, r * 0.08);
        ellipse(cr, cx + r * 0.05, cy - r * 0.15, r * 0.13, r * 0.08);
        fill(cr, Rgba::hex("#1a1a1a"));
        ellipse(cr, cx - r * 0.2, cy + r * 0.4, r * 0.12, r * 0.1);
        fill(cr, Rgba::hex("#1a1a1a"));
        return;
    }
    // The ordinary round-ish head, a little lumpy, with a stitch.
    ellipse(cr, cx, cy, r * 1.02, r);
    cartoonFill(cr, skin, edge, kLine, cy - r, cy + r);
    ellipse(cr, cx + r * 0.45, cy - r * 0.55, r * 0.18, r * 0.12);
    fill(cr, skin.darker(0.2));
    cairo_move_to(cr, cx + r * 0.55, cy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.35);
    setColor(cr, edge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The hairline goes on before the face so that the eyes stay on top of it. The fangs wait
    // until after drawFace(), since the mouth would cover them.
    if (head_ == "vampire") {
        cairo_move_to(cr, cx - r, cy - r * 0.2);
        cairo_curve_to(cr, cx - r * 0.5, cy - r * 1.3, cx + r * 0.5, cy - r * 1.3, cx + r, cy - r * 0.2);
        cairo_line_to(cr, cx, cy - r * 0.55);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#1a1020"), Rgba::hex("#000000"), 2, cy - r, cy);
    }
    drawFace(cr, cx, cy, r);
    if (head_ == "vampire") {
        for (int i = 0; i < 2; ++i) {
            // The fangs start at the height of the mouth, 0.45r below the centre, and are 0.3r
            // apart: one points down at -0.53r and the other at -0.23r.
            cairo_move_to(cr, cx - r * (0.6 - i * 0.3), cy + r * 0.45);
            cairo_line_to(cr, cx - r * (0.53 - i * 0.3), cy + r * 0.75);
            cairo_line_to(cr, cx - r * (0.46 - i * 0.3), cy + r * 0.45);
            cairo_close_path(cr);
        }
        fill(cr, Rgba::hex("#ffffff"));
    }
    if (hasExtra(d_, "redNose")) {
        ellipse(cr, cx - r * 0.95, cy + r * 0.15, r * 0.22, r * 0.22);
        cartoonFill(cr, Rgba::hex("#ff2a2a"), Rgba::hex("#6a0000"), 1.8, cy, cy + r * 0.4);
    }
    // Hats worn on the head come last so that they overlap it. The condition mirrors the one at
    // the top of this method; the two lists must stay the same, or a hat would be painted twice or
    // not at all.
    if (!(hat_ == "pigtails" || hat_ == "clown" || hat_ == "curls")) drawHat(cr, cx, cy, r);
}

// Paints the accessory named in the description; an absent or unknown name paints nothing. Carried
// items add bob, a 2-unit movement in the same rhythm as the front arm, while things that stand on
// the ground or are worn round the waist stay still.
void ZombieFigure::drawProp(cairo_t* cr, double phase) const {
    const std::string prop = d_.value("prop", std::string(""));
    const double bob = std::sin(phase * 2 * M_PI) * 2;
    if (prop == "skateboard") {
        roundedRect(cr, -34, 96, 68, 6, 3);
        cartoonFill(cr, Rgba::hex("#e8402c"), Rgba::hex("#5a1010"), kLine, 96, 102);
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, s * 22, 105, 4.5, 4.5);
            fillStroke(cr, Rgba::hex("#ffe14d"), Rgba::hex("#5a4a00"), 2);
        }
    } else if (prop == "ring") {
        ellipse(cr, 0, hipY_ - 2, 28 * width_, 9);
        cartoonFill(cr, Rgba::hex("#ffd21f"), Rgba::hex("#7a5a00"), kLine, hipY_ - 11, hipY_ + 7);
        // The duck's head at the front of the ring.
        ellipse(cr, -26 * width_, hipY_ - 14, 8, 8);
        cartoonFill(cr, Rgba::hex("#ffd21f"), Rgba::hex("#7a5a00"), kLine, hipY_ - 22, hipY_ - 6);
        ellipse(cr, -34 * width_, hipY_ - 12, 5, 2.6);
        fillStroke(cr, Rgba::hex("#ff8a1f"), Rgba::hex("#7a3a00"), 1.6);
        ellipse(cr, -27 * width_, hipY_ - 16, 1.6, 1.6);
        fill(cr, Rgba::hex("#1a1a1a"));
    } else if (prop == "boombox") {
        roundedRect(cr, 4, shoulderY_ - 22 + bob, 34, 20, 3);
        cartoonFill(cr, Rgba::hex("#4a4a5a"), Rgba::hex("#10101a"), kLine, shoulderY_ - 22, shoulderY_);
        for (int s = 0; s < 2; ++s) {
            ellipse(cr, 12 + s * 18, shoulderY_ - 12 + bob, 5.5, 5.5);
            fillStroke(cr, Rgba::hex("#2a2a2a"), Rgba::hex("#9a9aaa"), 1.6);
        }
        cairo_move_to(cr, 8, shoulderY_ - 22 + bob);
        cairo_line_to(cr, 14, shoulderY_ - 28 + bob);
        cairo_line_to(cr, 28, shoulderY_ - 28 + bob);
        cairo_line_to(cr, 34, shoulderY_ - 22 + bob);
        setColor(cr, Rgba::hex("#10101a"));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Music notes.
        text(cr, "\u266A", 44, shoulderY_ - 30 + bob * 2, 12, Rgba::hex("#ffe14d"), Rgba::hex("#5a3a00"), 1);
    } else if (prop == "sack") {
        ellipse(cr, 18 * width_, shoulderY_ + 6, 16, 18);
        cartoonFill(cr, Rgba::hex("#b08a5a"), Rgba::hex("#4a3010"), kLine, shoulderY_ - 12, shoulderY_ + 24);
        text(cr, "$", 18 * width_, shoulderY_ + 8, 14, Rgba::hex("#ffe14d"), Rgba::hex("#4a3010"), 1.5);
    } else if (prop == "club") {
        cairo_save(cr);
        cairo_translate(cr, -36 * std::sqrt(width_), shoulderY_ + 6 + bob);
        // Negative angles turn anticlockwise on screen, so the club leans forwards. The handle is
        // placed near the front hand, using the same square root of width_ as the arm's reach, and
        // a point 40 units up the shaft ends about 19 left and 35 above it.
        cairo_rotate(cr, -0.5);
        roundedRect(cr, -5, -40, 12, 46, 5);
        cartoonFill(cr, Rgba::hex("#8a5a2a"), Rgba::hex("#3a2010"), kLine, -40, 6);
        ellipse(cr, 1, -38, 10, 12);
        cartoonFill(cr, Rgba::hex("#9a6a3a"), Rgba::hex("#3a2010"), kLine, -50, -26);
        cairo_restore(cr);
    } else if (prop == "staff") {
        // The staff is stroked twice along the same line, 7 units dark and then 4 units red, which
        // leaves a 1.5-unit outline on either side.
        cairo_move_to(cr, -44, shoulderY_ - 24 + bob);
        cairo_line_to(cr, -30, shoulderY_ + 40 + bob);
        setColor(cr, Rgba::hex("#5a1a00"));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_move_to(cr, -44, shoulderY_ - 24 + bob);
        cairo_line_to(cr, -30, shoulderY_ + 40 + bob);
        setColor(cr, Rgba::hex("#e8402c"));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (double t : {0.0, 1.0}) {
            // Interpolates along the shaft, so t = 0 and t = 1 put a knob exactly on each end. The
            // offsets 14 and 64 are the differences between the two end points above and must
            // change with them.
            const double x = -44 + 14 * t, y = shoulderY_ - 24 + 64 * t + bob;
            ellipse(cr, x, y, 4.5, 4.5);
            fillStroke(cr, Rgba::hex("#ffcf2a"), Rgba::hex("#7a4a00"), 1.6);
        }
    } else if (prop == "cart") {
        roundedRect(cr, 14, hipY_ - 10, 40, 26, 4);
        cartoonFill(cr, Rgba::hex("#5ab0e8"), Rgba::hex("#1a3a5a"), kLine, hipY_ - 10, hipY_ + 16);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 34, hipY_ - 10, 22, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#ff6a4a"), Rgba::hex("#5a1a10"), kLine, hipY_ - 32, hipY_ - 10);
        for (int s = 0; s < 2; ++s) {
            ellipse(cr, 22 + s * 24, hipY_ + 20, 6, 6);
            fillStroke(cr, Rgba::hex("#3a3a3a"), Rgba::hex("#101010"), 2);
        }
        text(cr, "ICE", 34, hipY_ + 3, 9, Rgba::hex("#ffffff"), Rgba::hex("#1a3a5a"), 1.2);
    } else if (prop == "pan") {
        ellipse(cr, -40, shoulderY_ + 2 + bob, 11, 5);
        cartoonFill(cr, Rgba::hex("#3a3a44"), Rgba::hex("#101014"), kLine, shoulderY_ - 4, shoulderY_ + 8);
        cairo_move_to(cr, -30, shoulderY_ + 3 + bob);
        cairo_line_to(cr, -22, shoulderY_ + 6 + bob);
        setColor(cr, Rgba::hex("#5a3010"));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ellipse(cr, -41, shoulderY_ - 1 + bob, 5, 3);
        fill(cr, Rgba::hex("#ffe680"));
    } else if (prop == "wheels") {
        // A human figure can use the car or the bird as a prop; these helpers then paint it over
        // the finished figure.
        drawCar(cr, phase);
    } else if (prop == "wings") {
        drawBird(cr, phase);
    }
}

// Uses fixed coordinates that ignore width_, and takes its paint from the "shirt" colour. The
// wheels come last so that they cover the lower edge of the body.
void ZombieFigure::drawCar(cairo_t* cr, double phase) const {
    const Rgba c = col(d_, "shirt", "#e8402c");
    // Body: a small round car with the zombie driving it.
    cairo_move_to(cr, -46, 86);
    cairo_curve_to(cr, -48, 62, -30, 58, -18, 56);
    cairo_curve_to(cr, -10, 40, 24, 38, 32, 56);
    cairo_curve_to(cr, 46, 58, 50, 70, 48, 86);
    cairo_close_path(cr);
    cartoonFill(cr, c, c.darker(0.6), kLine, 38, 86);
    cairo_move_to(cr, -12, 56);
    cairo_curve_to(cr, -6, 46, 20, 44, 26, 56);
    cairo_close_path(cr);
    fillStroke(cr, Rgba::hex("#bfe6ff"), c.darker(0.6), 2);
    ellipse(cr, -42, 68, 5, 4);
    fillStroke(cr, Rgba::hex("#fff6a0"), c.darker(0.6), 1.6);
    for (int s = -1; s <= 1; s += 2) {
        const double wx = s * 28, wy = 88;
        ellipse(cr, wx, wy, 11, 11);
        fillStroke(cr, Rgba::hex("#2a2a2a"), Rgba::hex("#000000"), kLine);
        ellipse(cr, wx, wy, 5, 5);
        fill(cr, Rgba::hex("#c8c8d0"));
        // One cycle of phase turns the wheels once. The mark is a full diameter through the hub,
        // built from two opposite points, so it already looks the same after half a turn.
        const double a = phase * 2 * M_PI;
        cairo_move_to(cr, wx + std::cos(a) * 5, wy + std::sin(a) * 5);
        cairo_line_to(cr, wx - std::cos(a) * 5, wy - std::sin(a) * 5);
        setColor(cr, Rgba::hex("#5a5a60"));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Paints wings, then body, tail, feet and beak, so that the body hides where the wings join it.
// Coordinates are fixed and the colour comes from "shirt"; the head is added separately by
// drawPart().
void ZombieFigure::drawBird(cairo_t* cr, double phase) const {
    const Rgba c = col(d_, "shirt", "#3a3a5a");
    const double flap = std::sin(phase * 2 * M_PI);
    // Wings, beating about the shoulder.
    for (int s = 0; s < 2; ++s) {
        // The wing root stays put and the tip moves: it is at y = 40 in mid-beat, 22 at phase 0.25
        // and 58 at 0.75. The second wing is offset by 5 units so that both can be seen.
        const double tipY = 40 - flap * 18 + s * 5;
        cairo_move_to(cr, 6, 60);
        cairo_curve_to(cr, 16, tipY + 8, 30 + s * 6, tipY - 2, 42 + s * 5, tipY);
        cairo_curve_to(cr, 34, tipY + 14, 32, 62, 16, 70);
        cairo_close_path(cr);
        cartoonFill(cr, s ? c.darker(0.2) : c, c.darker(0.7), kLine, tipY, 70);
    }
    ellipse(cr, 2, 66, 24, 16);
    cartoonFill(cr, c, c.darker(0.7), kLine, 50, 82);
    // Tail and feet.
    cairo_move_to(cr, 22, 64);
    cairo_line_to(cr, 40, 60);
    cairo_line_to(cr, 38, 72);
    cairo_close_path(cr);
    fillStroke(cr, c.darker(0.2), c.darker(0.7), 2);
    for (int s = 0; s < 2; ++s) {
        cairo_move_to(cr, -4 + s * 8, 80);
        cairo_line_to(cr, -6 + s * 8, 92);
    }
    setColor(cr, Rgba::hex("#ffa01f"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Beak.
    cairo_move_to(cr, -18, 48);
    cairo_line_to(cr, -34, 54);
    cairo_line_to(cr, -18, 58);
    cairo_close_path(cr);
    fillStroke(cr, Rgba::hex("#ffa01f"), Rgba::hex("#7a3a00"), 2);
}

// Paints a single part in its place within the figure, and nothing if the shape lacks that part.
// Body and head ignore the phase. The save and restore pair keeps the shifts for bird and car
// heads, as well as pen settings, from leaking into the next part.
void ZombieFigure::drawPart(cairo_t* cr, Part part, double phase) const {
    if (!hasPart(part)) return;
    cairo_save(cr);
    if (shape_ == "bird" && part == Part::Head) {
        // The bird's head sits low, on its body.
        cairo_translate(cr, -12, 26);
        // The scale applies before the shift. A head of size 1 centred at (-2, 23) thus ends up at
        // about (-13.7, 45.6), over the inner end of the beak.
        cairo_scale(cr, 0.85, 0.85);
    } else if (shape_ == "car" && part == Part::Head) {
        // Moves a head of size 1 to a centre of (4, 39), so its chin is at 54, near the roof line.
        cairo_translate(cr, 6, 16);  // the driver looks out of the window
    }
    switch (part) {
        case Part::BackArm:
            drawArm(cr, false, phase);
            break;
        case Part::FrontArm:
            drawArm(cr, true, phase);
            break;
        case Part::BackLeg:
            drawLeg(cr, false, phase);
            break;
        case Part::FrontLeg:
            drawLeg(cr, true, phase);
            break;
        case Part::Body:
            drawBody(cr);
            break;
        case Part::Head:
            drawHead(cr);
            break;
        case Part::Prop:
            if (shape_ == "car")
                drawCar(cr, phase);
            else if (shape_ == "bird")
                drawBird(cr, phase);
            else
                drawProp(cr, phase);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

// Paints the complete figure from the farthest piece to the nearest. It leaves the transform
// alone, so the caller sets position and size beforehand.
void ZombieFigure::draw(cairo_t* cr, double phase) const {
    if (shape_ == "car") {
        // The driver goes first and the car over him, which hides the lower part of the head. The
        // car is called directly because the Body part would draw it with still wheels.
        drawPart(cr, Part::Head, phase);
        drawCar(cr, phase);
        return;
    }
    if (shape_ == "bird") {
        // The other way round from the car: the head belongs on top of the body and the inner end
        // of the beak.
        drawBird(cr, phase);
        drawPart(cr, Part::Head, phase);
        return;
    }
    const std::string prop = d_.value("prop", std::string(""));
    // A sack is carried on the back and a cart is pulled along, so these two go underneath the
    // figure. Other props are held or worn in front and are painted last; a new prop that belongs
    // behind has to be added to this test.
    const bool propBehind = prop == "sack" || prop == "cart";
    if (propBehind) drawPart(cr, Part::Prop, phase);
    drawPart(cr, Part::BackArm, phase);
    drawPart(cr, Part::BackLeg, phase);
    drawPart(cr, Part::Body, phase);
    drawPart(cr, Part::FrontLeg, phase);
    drawPart(cr, Part::Head, phase);
    // The front arm follows the head because it reaches forwards past the face and would otherwise
    // be partly covered by a large head.
    drawPart(cr, Part::FrontArm, phase);
    if (!propBehind) drawPart(cr, Part::Prop, phase);
}

}  // namespace respack
