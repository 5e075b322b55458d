// Painters of the full-screen pictures: the twelve battle scenes, their menu icons, the walk mask,
// the main-menu and loading backgrounds and the logo. Battle scenes keep one layout: a backdrop in
// the top quarter, the ground where zombies walk across the middle (design y 100 to 580), and a
// hedge along the bottom where the plant stands.
#include <cmath>

#include "respack/Paint.h"
#include "respack/Painters.h"

namespace respack {

namespace {
using namespace paint;

// Turns two integers into a repeatable value from 0 to 0.9999, in steps of 1/10000. The same pair
// gives the same value, so a scene and its thumbnail scatter their details alike. Unsigned
// arithmetic is needed because the products wrap around. The result stays below 1, which callers
// rely on when they turn it into an index. Callers change the second argument to get unrelated
// values for the same item.
double hash01(int a, int b) {
    unsigned x = static_cast<unsigned>(a) * 2654435761u ^ static_cast<unsigned>(b) * 40503u;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return (x % 10000) / 10000.0;
}

// Colours are kept as text and parsed when a scene is painted. The decor word is compared with the
// names tested in backdrop(), so a new word needs a block there or the backdrop stays empty.
struct Theme {
    const char* name;
    const char* skyTop;
    const char* skyBottom;
    const char* ground;
    const char* groundDark;
    const char* decor;  // what stands in the backdrop
};

// The twelve scenes, in scene-id order.
const Theme kThemes[] = {
    {"Sunny Suburb", "#7fc8ff", "#d8f2ff", "#79c04a", "#4e8a2a", "houses"},
    {"Old Town Square", "#ff9f6a", "#ffe0a0", "#b8a890", "#7a6a58", "school"},
    {"Harbour Docks", "#5a8ad8", "#c8e0ff", "#8a7a6a", "#5a4a3a", "boats"},
    {"Pumpkin Farm", "#ffb86a", "#fff0c0", "#a8c84a", "#6a8a2a", "barn"},
    {"Midnight Carnival", "#2a1a5a", "#8a4a9a", "#5a8a4a", "#2a4a22", "funfair"},
    {"Frozen Pass", "#a8c8e8", "#f0f8ff", "#eef6ff", "#b8cce0", "snow"},
    {"Haunted Manor", "#2a1a3a", "#6a4a7a", "#4a5a3a", "#2a3a22", "castle"},
    {"Lantern Market", "#3a2a6a", "#e88a5a", "#a89878", "#6a5a48", "houses"},
    {"Temple Ruins", "#ffb86a", "#fff0c0", "#e8c07a", "#b88a4a", "cactus"},
    {"Volcano Rim", "#6a1a1a", "#e86a2a", "#5a3a2a", "#2a1a10", "volcano"},
    {"Moonlit Meadow", "#1a2a5a", "#5a6a9a", "#4a7a4a", "#2a4a2a", "graves"},
    {"Zombie Capital", "#4a3a5a", "#b88a8a", "#7a7a7a", "#4a4a4a", "houses"},
};

const Theme& themeOf(int sceneId) {
    // Scene ids start at 1. Anything lower gives the first theme and ids past the end start over,
    // so 13 is again the first. The 12 has to equal the number of rows in kThemes: if it is
    // larger, the index runs past the table.
    return kThemes[(std::max(1, sceneId) - 1) % 12];
}

// The point (x, y) is the foot of the trunk and s is roughly the height; the crown's top reaches
// about 1.11 s. The trunk is drawn first so that the leaves hide its upper end.
void tree(cairo_t* cr, double x, double y, double s, const Rgba& leaf) {
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.5);
    cartoonFill(cr, Rgba::hex("#8a5a2a"), Rgba::hex("#3a2010"), 2.5, y - s * 0.5, y);
    for (int i = 0; i < 3; ++i) {
        // The comparison counts as 0 or 1, so only the middle clump is raised by 0.18 s.
        ellipse(cr, x + (i - 1) * s * 0.22, y - s * (0.65 + (i == 1) * 0.18), s * 0.3, s * 0.28);
        cartoonFill(cr, leaf, leaf.darker(0.55), 2.5, y - s, y - s * 0.4);
    }
}

// The point (x, y) is the lower left corner of the wall. The h given is the wall's height alone:
// the roof adds half of it again and sticks out by a tenth of w on both sides, so a house of 120
// by 90 covers 144 by 135.
void house(cairo_t* cr, double x, double y, double w, double h, const Rgba& wall, const Rgba& roof) {
    cairo_rectangle(cr, x, y - h, w, h);
    cartoonFill(cr, wall, wall.darker(0.55), 2.5, y - h, y);
    cairo_move_to(cr, x - w * 0.1, y - h);
    cairo_line_to(cr, x + w / 2, y - h - h * 0.5);
    cairo_line_to(cr, x + w * 1.1, y - h);
    cairo_close_path(cr);
    cartoonFill(cr, roof, roof.darker(0.55), 2.5, y - h * 1.5, y - h);
    for (int i = 0; i < 2; ++i) {
        // For w = 100 the windows cover 15 to 40 and 60 to 85, which leaves equal margins at both
        // ends. The door below fills the middle from 40 to 60.
        roundedRect(cr, x + w * (0.15 + i * 0.45), y - h * 0.7, w * 0.25, h * 0.28, 3);
        fillStroke(cr, Rgba::hex("#fff2a0"), wall.darker(0.55), 2);
    }
    roundedRect(cr, x + w * 0.4, y - h * 0.35, w * 0.2, h * 0.35, 3);
    fillStroke(cr, wall.darker(0.35), wall.darker(0.6), 2);
}

void grave(cairo_t* cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    // From pi to 2 pi is the upper half of the circle on screen, and the arc ends on the right.
    // The lower right corner must therefore come next, or the outline would cross itself. The
    // stone is s high in all, with its foot at (x, y).
    cairo_arc(cr, x, y - s * 0.7, s * 0.3, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + s * 0.3, y);
    cairo_line_to(cr, x - s * 0.3, y);
    cairo_close_path(cr);
    cartoonFill(cr, Rgba::hex("#9a9aa8"), Rgba::hex("#3a3a48"), 2.5, y - s, y);
    cairo_move_to(cr, x, y - s * 0.8);
    cairo_line_to(cr, x, y - s * 0.4);
    cairo_move_to(cr, x - s * 0.12, y - s * 0.65);
    cairo_line_to(cr, x + s * 0.12, y - s * 0.65);
    setColor(cr, Rgba::hex("#4a4a58"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void backdrop(cairo_t* cr, const Theme& t, int sceneId, double W, double horizon) {
    // The blocks below are separate tests and not a chain, because one word can draw several
    // layers: a barn or a funfair first gets the row of trees and then its own buildings in front.
    // Positions are in the units of the 1024 by 768 scene. Most things stand 6 to 10 units below
    // the horizon, and the ground painted later covers their feet, so no gap shows.
    const std::string d = t.decor;
    const Rgba leaf = Rgba::hex(t.ground).darker(0.1);
    if (d == "trees" || d == "barn" || d == "funfair") {
        for (int i = 0; i < 9; ++i)
            tree(cr, 40 + i * 120 + hash01(i, sceneId) * 40, horizon + 8, 90 + 40 * hash01(i, 7), leaf);
    }
    if (d == "houses") {
        for (int i = 0; i < 6; ++i)
            house(cr, 20 + i * 175, horizon + 6, 120, 90 + 30 * hash01(i, 3),
                  Rgba::hex(i % 2 ? "#f2c89a" : "#c8d8f0"), Rgba::hex(i % 2 ? "#c84a3a" : "#4a6ac8"));
    }
    if (d == "school") {
        house(cr, 300, horizon + 6, 420, 120, Rgba::hex("#f2e0c0"), Rgba::hex("#c84a3a"));
        // The tower is centred on the school, whose middle is x = 300 + 420 / 2 = 510, and the
        // clock face is placed on the same line.
        cairo_rectangle(cr, 498, horizon - 200, 24, 40);
        fill(cr, Rgba::hex("#6a4a2a"));
        ellipse(cr, 510, horizon - 150, 18, 18);
        fillStroke(cr, Rgba::hex("#ffffff"), Rgba::hex("#3a3a3a"), 2.5);
        // The comparison moves the last two trees 620 to the right, past the building: the trees
        // stand at 60, 130, 820 and 890, and the school fills 300 to 720.
        for (int i = 0; i < 4; ++i) tree(cr, 60 + i * 70 + (i > 1) * 620, horizon + 8, 100, leaf);
    }
    if (d == "sea") {
        cairo_rectangle(cr, 0, horizon - 60, W, 66);
        cartoonFill(cr, Rgba::hex("#2a9ae8"), Rgba::hex("#1a5a9a"), 0, horizon - 60, horizon);
        setColor(cr, Rgba{1, 1, 1, 0.7});
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < 14; ++i) {
            const double x = i * 80 + 20, y = horizon - 40 + (i % 3) * 12;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 10, y - 6, x + 20, y - 6, x + 30, y);
        }
        cairo_stroke(cr);
        ellipse(cr, 880, horizon - 130, 40, 40);
        fill(cr, Rgba::hex("#fff6a0"));
    }
    if (d == "barn") {
        // Drawn after the trees of the first block, so that the barn stands in front of them.
        house(cr, 620, horizon + 6, 200, 130, Rgba::hex("#c83a2a"), Rgba::hex("#7a2a1a"));
    }
    if (d == "graves") {
        ellipse(cr, 860, 70, 44, 44);
        fill(cr, Rgba::hex("#fff6d0"));
        for (int i = 0; i < 10; ++i)
            grave(cr, 50 + i * 104 + hash01(i, 2) * 20, horizon + 10, 60 + 20 * hash01(i, 5));
        for (int i = 0; i < 3; ++i) tree(cr, 150 + i * 350, horizon - 10, 130, Rgba::hex("#3a2a4a"));
    }
    if (d == "snow") {
        for (int i = 0; i < 5; ++i) {
            // Each mountain is 280 wide but they start only 240 apart, so neighbours overlap by
            // 40. The first begins at -40 and the last ends at 1200, which fills the picture past
            // both edges.
            const double x = i * 240 - 40;
            cairo_move_to(cr, x, horizon + 6);
            cairo_line_to(cr, x + 140, horizon - 150 - 40 * hash01(i, 1));
            cairo_line_to(cr, x + 280, horizon + 6);
            cairo_close_path(cr);
            cartoonFill(cr, Rgba::hex("#c8d8f0"), Rgba::hex("#6a8ab0"), 2.5, horizon - 190, horizon);
        }
        for (int i = 0; i < 8; ++i) {
            const double x = 60 + i * 130;
            // The firs come after the mountains and stay 80 high, well below the peaks of 150 to
            // 190, so they read as nearer.
            cairo_move_to(cr, x - 28, horizon + 6);
            cairo_line_to(cr, x, horizon - 80);
            cairo_line_to(cr, x + 28, horizon + 6);
            cairo_close_path(cr);
            cartoonFill(cr, Rgba::hex("#3a8a5a"), Rgba::hex("#1a4a2a"), 2.5, horizon - 80, horizon);
        }
    }
    if (d == "cactus") {
        for (int i = 0; i < 3; ++i) {
            // The dunes are 440 wide and begin 380 apart, so each covers the foot of the one
            // before by 60. The curve does not reach its control points; the crest is about 88
            // above the horizon.
            cairo_move_to(cr, i * 380 - 60, horizon + 6);
            cairo_curve_to(cr, i * 380 + 80, horizon - 120, i * 380 + 240, horizon - 120, i * 380 + 380,
                           horizon + 6);
            cartoonFill(cr, Rgba::hex("#d8a060"), Rgba::hex("#8a5a2a"), 2.5, horizon - 120, horizon);
        }
        for (int i = 0; i < 6; ++i) {
            const double x = 90 + i * 170;
            roundedRect(cr, x - 12, horizon - 90, 24, 96, 12);
            cartoonFill(cr, Rgba::hex("#4fbf5a"), Rgba::hex("#12501a"), 2.5, horizon - 90, horizon);
            roundedRect(cr, x + 12, horizon - 60, 26, 14, 7);
            cartoonFill(cr, Rgba::hex("#4fbf5a"), Rgba::hex("#12501a"), 2.5, horizon - 60, horizon - 46);
        }
        ellipse(cr, 160, 80, 46, 46);
        fill(cr, Rgba::hex("#fff2a0"));
    }
    if (d == "boats") {
        // The water is painted first, from 40 above the horizon down to just below it. The hulls
        // float inside that band, with their decks level with its top edge.
        cairo_rectangle(cr, 0, horizon - 40, W, 46);
        cartoonFill(cr, Rgba::hex("#2a7ac8"), Rgba::hex("#1a4a8a"), 0, horizon - 40, horizon);
        for (int i = 0; i < 4; ++i) {
            const double x = 80 + i * 250;
            cairo_move_to(cr, x, horizon - 40);
            cairo_line_to(cr, x + 140, horizon - 40);
            cairo_line_to(cr, x + 120, horizon - 10);
            cairo_line_to(cr, x + 20, horizon - 10);
            cairo_close_path(cr);
            cartoonFill(cr, Rgba::hex(i % 2 ? "#e8402c" : "#ffffff"), Rgba::hex("#3a2a2a"), 2.5, horizon - 40,
                        horizon);
            cairo_move_to(cr, x + 70, horizon - 40);
            cairo_line_to(cr, x + 70, horizon - 140);
            cairo_line_to(cr, x + 130, horizon - 50);
            cairo_close_path(cr);
            fillStroke(cr, Rgba::hex("#fff6e0"), Rgba::hex("#3a2a2a"), 2.5);
        }
    }
    if (d == "funfair") {
        cairo_new_sub_path(cr);
        // The radius equals the height of the hub above the horizon, so the wheel just touches the
        // ground. The spokes and cabins repeat this centre and radius, and all of them have to
        // change together.
        cairo_arc(cr, 760, horizon - 110, 110, 0, 2 * M_PI);
        setColor(cr, Rgba::hex("#8a3ad8"));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, 760, horizon - 110);
            cairo_line_to(cr, 760 + std::cos(a) * 110, horizon - 110 + std::sin(a) * 110);
            setColor(cr, Rgba::hex("#5a2a8a"));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // The 10 added to y is applied after the angle, so each cabin hangs straight below the
            // end of its spoke instead of pointing away from the hub.
            ellipse(cr, 760 + std::cos(a) * 110, horizon - 110 + std::sin(a) * 110 + 10, 14, 12);
            fillStroke(cr, Rgba::hex(i % 2 ? "#ffd23c" : "#3ac8ff"), Rgba::hex("#3a2a5a"), 2);
        }
        cairo_move_to(cr, 180, horizon + 6);
        cairo_line_to(cr, 260, horizon - 120);
        cairo_line_to(cr, 340, horizon + 6);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#ff4a6a"), Rgba::hex("#6a1a2a"), 2.5, horizon - 120, horizon);
    }
    if (d == "castle") {
        ellipse(cr, 150, 70, 36, 36);
        fill(cr, Rgba::hex("#fff6d0"));
        cairo_rectangle(cr, 340, horizon - 170, 340, 176);
        cartoonFill(cr, Rgba::hex("#6a6a8a"), Rgba::hex("#2a2a3a"), 3, horizon - 170, horizon);
        for (int i = 0; i < 3; ++i) {
            // The towers are 60 wide and start at 320, 490 and 660. The outer two cover the ends
            // of the wall, which runs from 340 to 680, and they are drawn after it to hide its
            // corners.
            const double x = 320 + i * 170;
            cairo_rectangle(cr, x, horizon - 230, 60, 236);
            cartoonFill(cr, Rgba::hex("#7a7a9a"), Rgba::hex("#2a2a3a"), 3, horizon - 230, horizon);
            cairo_move_to(cr, x - 8, horizon - 230);
            cairo_line_to(cr, x + 30, horizon - 290);
            cairo_line_to(cr, x + 68, horizon - 230);
            cairo_close_path(cr);
            cartoonFill(cr, Rgba::hex("#8a2a4a"), Rgba::hex("#3a0a1a"), 3, horizon - 290, horizon - 230);
            roundedRect(cr, x + 22, horizon - 190, 16, 26, 8);
            fill(cr, Rgba::hex("#ffd23c"));
        }
    }
    if (d == "volcano") {
        cairo_move_to(cr, 220, horizon + 6);
        cairo_line_to(cr, 440, horizon - 180);
        cairo_line_to(cr, 560, horizon - 180);
        cairo_line_to(cr, 800, horizon + 6);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#4a2a2a"), Rgba::hex("#1a0a0a"), 3, horizon - 180, horizon);
        // The lava runs down from the left rim to a point at 470 and back up to the right rim;
        // closing the path follows the flat crater edge. Its corners at 440 and 560 have to match
        // those of the cone.
        cairo_move_to(cr, 440, horizon - 180);
        cairo_curve_to(cr, 470, horizon - 140, 480, horizon - 100, 470, horizon - 60);
        cairo_curve_to(cr, 500, horizon - 110, 530, horizon - 140, 560, horizon - 180);
        cairo_close_path(cr);
        fill(cr, Rgba::hex("#ff6a1f"));
        for (int i = 0; i < 5; ++i) {
            // Each puff of smoke is further right, higher and larger than the one before: the
            // third is 44 to the right of the first, 60 higher and 46 by 34 in radius. The puffs
            // are filled one by one, so they look denser where they overlap.
            ellipse(cr, 480 + i * 22, horizon - 220 - i * 30, 30 + i * 8, 22 + i * 6);
            fill(cr, Rgba::hex("#3a2a2a").withAlpha(0.7));
        }
    }
}

// Draws battle scene `id` at 1024 x 768.
void battleScene(cairo_t* cr, int id) {
    // Paints from far to near, and each layer hides the lower edge of the one behind: sky, clouds,
    // backdrop, ground, path, scatter, hedge and plinth. All numbers are in 1024 by 768 units and
    // callers set the scale. The id picks the theme and also feeds hash01(), so scenes that share
    // a decor still differ.
    const Theme& t = themeOf(id);
    const double W = 1024, H = 768, horizon = 200, hedge = 666;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    const Rgba a = Rgba::hex(t.skyTop), b = Rgba::hex(t.skyBottom);
    cairo_pattern_add_color_stop_rgb(sky, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, b.r, b.g, b.b);
    cairo_set_source(cr, sky);
    // The sky goes 10 units past the horizon so that no seam can appear where the ground begins.
    cairo_rectangle(cr, 0, 0, W, horizon + 10);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    for (int i = 0; i < 4; ++i) {  // clouds
        const double x = 100 + i * 260 + 60 * hash01(i, id), y = 40 + 40 * hash01(i, id + 9);
        // The three puffs are gathered in one path and filled once. The white is translucent, and
        // separate fills would show brighter patches where the puffs overlap. The middle one is
        // raised by 14.
        for (int k = 0; k < 3; ++k) ellipse(cr, x + k * 34, y - (k == 1) * 14, 34, 24);
        fill(cr, Rgba{1, 1, 1,
                      std::string(t.decor) == "graves" || std::string(t.decor) == "volcano" ? 0.15 : 0.75});
    }
    // This has to come before the ground, which covers everything below the horizon and so cuts
    // off the feet of the houses, trees and towers in a clean line.
    backdrop(cr, t, id, W, horizon);
    // The walking ground, with a gentle perspective: lighter far away, darker near.
    const Rgba g = Rgba::hex(t.ground), gd = Rgba::hex(t.groundDark);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, horizon, 0, H);
    cairo_pattern_add_color_stop_rgb(ground, 0, g.lighter(0.12).r, g.lighter(0.12).g, g.lighter(0.12).b);
    cairo_pattern_add_color_stop_rgb(ground, 1, g.darker(0.12).r, g.darker(0.12).g, g.darker(0.12).b);
    cairo_set_source(cr, ground);
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    // Lanes: faint stripes across the ground, where the zombies walk.
    for (int i = 0; i < 6; ++i) {
        // The stripes are 30 high and 78 apart. The last one covers 630 to 660 and so ends just
        // above the hedge at 666.
        const double y = horizon + 40 + i * 78;
        cairo_rectangle(cr, 0, y, W, 30);
        setColor(cr, gd.withAlpha(0.12));
        cairo_fill(cr);
    }
    // A soft shadow under the backdrop and a row of shrubs along the horizon.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, horizon, 0, horizon + 40);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, 0, horizon, W, 40);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    for (int i = 0; i < 26; ++i) {
        // The added 40 and 41 keep these values apart from the ones used for the clouds. The
        // spacing of 42 is close to the width of a shrub, so the row looks nearly closed, and 26
        // of them reach past the right edge. They also hide the line where the backdrop meets the
        // ground.
        const double x = i * 42 + 20 * hash01(i, id + 40), r = 14 + 8 * hash01(i, id + 41);
        ellipse(cr, x, horizon + 4, r, r * 0.6);
        cartoonFill(cr, g.darker(0.18), gd.darker(0.4), 2, horizon - r, horizon + r);
    }
    // A worn path across the middle, the way the zombies come.
    const Rgba path = g.mix(Rgba::hex("#c8a878"), 0.45);
    cairo_move_to(cr, 0, 430);
    // The upper edge is laid from left to right and the lower edge back from right to left, so the
    // points go once round the band. Running both the same way would make the shape cross itself.
    // The upper edge stays within 414 to 434 and the lower within 476 to 496, so the path is at
    // least 42 wide. The id shifts the waves to vary the bends between scenes.
    for (int i = 0; i <= 16; ++i) cairo_line_to(cr, i * 64, 424 + 10 * std::sin(i * 0.9 + id));
    for (int i = 16; i >= 0; --i) cairo_line_to(cr, i * 64, 486 + 10 * std::sin(i * 1.1 + id * 2));
    cairo_close_path(cr);
    cartoonFill(cr, path, path.darker(0.25), 0, 420, 496);
    for (int i = 0; i < 40; ++i) {
        ellipse(cr, W * hash01(i, id + 60), 432 + 48 * hash01(i, id + 61), 3, 2);
        fill(cr, path.darker(0.2));
    }
    // Scattered tufts, stones and flowers.
    for (int i = 0; i < 60; ++i) {
        // Each scene takes three second arguments of its own for x, y and kind: scene 1 uses 4, 5
        // and 6, scene 2 uses 7, 8 and 9. Neighbouring scenes therefore do not repeat each other's
        // pattern. The y values run from 220 to just under 646, clear of both the horizon and the
        // hedge.
        const double x = W * hash01(i, id * 3 + 1),
                     y = horizon + 20 + (hedge - horizon - 40) * hash01(i, id * 3 + 2);
        // The hash stays below 1, so the cast gives 0, 1 or 2 in nearly equal shares: tuft, stone
        // or flower.
        const int kind = static_cast<int>(hash01(i, id * 3 + 3) * 3);
        if (kind == 0) {
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, x + k * 4 - 2, y);
                // Three blades in one path; the middle one is 12 high and the others 9, since the
                // comparison adds its 3 only for k = 0.
                cairo_line_to(cr, x + k * 5, y - 9 - 3 * (k == 0));
                cairo_line_to(cr, x + k * 4 + 2, y);
            }
            fill(cr, gd);
        } else if (kind == 1) {
            ellipse(cr, x, y, 7, 4.5);
            fillStroke(cr, Rgba::hex("#b0aaa0"), Rgba::hex("#5a5550"), 1.5);
        } else {
            ellipse(cr, x, y, 3.5, 3.5);
            fill(cr, Rgba::hex(i % 2 ? "#ffe14d" : "#ff7ab8"));
        }
    }
    // The hedge in front, where the weapon stands.
    cairo_rectangle(cr, 0, hedge, W, H - hedge);
    cartoonFill(cr, Rgba::hex("#3a8a2a"), Rgba::hex("#1a4a10"), 0, hedge, H);
    for (int i = 0; i < 22; ++i) {
        // The bumps are 68 wide but only 50 apart, so they overlap and hide the straight upper
        // edge of the hedge.
        ellipse(cr, i * 50 + 10, hedge + 4, 34, 22);
        cartoonFill(cr, Rgba::hex("#4aa83a"), Rgba::hex("#1a4a10"), 2.5, hedge - 18, hedge + 26);
    }
    // A stone plinth in the middle for the plant.
    ellipse(cr, W / 2, H - 40, 130, 36);
    cartoonFill(cr, Rgba::hex("#b8b0a0"), Rgba::hex("#4a4538"), 3, H - 76, H - 4);
}

void scene(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    // The two directions are scaled separately, so a frame that is not 4 to 3 shows the whole
    // scene stretched and nothing is cut off. The frame's number is the scene id.
    cairo_save(cr);
    cairo_scale(cr, f.width / 1024.0, f.height / 768.0);
    battleScene(cr, f.number);
    cairo_restore(cr);
}

// A menu thumbnail of scene n: the scene itself in a rounded frame with its name.
void sceneIcon(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    cairo_save(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    // Clipping uses up the path, which is why the same rounded rectangle is built again for the
    // frame. The restore below has to come before that, because it lifts the clip that would
    // otherwise cut away the outer half of the stroke, and it also returns the line widths to
    // frame pixels.
    cairo_clip(cr);
    cairo_translate(cr, 4, 4);
    cairo_scale(cr, (w - 8) / 1024.0, (h - 8) / 768.0);
    battleScene(cr, f.number);
    cairo_restore(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    setColor(cr, Rgba::hex("#ffd766"));
    cairo_set_line_width(cr, 5);
    // Keeping the path lets the second stroke run along the same line. The brown 2 on top of the
    // gold 5 leaves 1.5 of gold on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, Rgba::hex("#7a3a00"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Black where zombies may not walk: above the horizon and in the hedge. The ground between is white.
void walkMask(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    // The order matters: all black first, then the white band, then the black bulge on top of the
    // white.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Both limits are pixels of this frame and are not scaled as the scene is. The defaults lie
    // close to the horizon of 200 and the hedge of 666 in battleScene(), so they fit a 1024 by 768
    // mask; another size needs its own values. The bottom has to be larger than the top.
    const double top = param(f, "top", 188.0), bottom = param(f, "bottom", 670.0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, top, f.width, bottom - top);
    cairo_fill(cr);
    // The plinth of the weapon sticks up into the ground in the middle.
    ellipse(cr, f.width / 2.0, bottom, 150, 40);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
}

void logo(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double w = f.width, h = f.height;
    const std::string top = param(f, "line1", "ZOMBIE"), bottom = param(f, "line2", "SHOOTER");
    // Each line is drawn twice, first as a translucent black shadow shifted a few pixels right and
    // down, then in colour. The shadow's shift and the outline widths are fixed, while the letters
    // follow the height of the frame.
    text(cr, top, w / 2 + 4, h * 0.36 + 5, h * 0.36, Rgba{0, 0, 0, 0.4}, Rgba{0, 0, 0, 0.4}, 8);
    text(cr, top, w / 2, h * 0.36, h * 0.36, Rgba::hex("#9be05a"), Rgba::hex("#1a3a0a"), 7);
    text(cr, bottom, w / 2 + 3, h * 0.74 + 4, h * 0.26, Rgba{0, 0, 0, 0.4}, Rgba{0, 0, 0, 0.4}, 6);
    text(cr, bottom, w / 2, h * 0.74, h * 0.26, Rgba::hex("#ffd23c"), Rgba::hex("#6a2a00"), 6);
    for (int i = 0; i < 5; ++i) {  // drips under the first line
        const double x = w * (0.22 + i * 0.14), y = h * 0.52;
        cairo_move_to(cr, x - 4, y);
        // The curve is left open on purpose of the shape: the fill closes it by itself, but the
        // outline does not, so no line is drawn across the top where the drip hangs from the
        // letters.
        cairo_curve_to(cr, x - 4, y + 14, x + 4, y + 14, x + 4, y);
        fillStroke(cr, Rgba::hex("#9be05a"), Rgba::hex("#1a3a0a"), 2);
    }
}

// The main-menu backdrop: a dusky garden with the house behind.
void menuBackground(cairo_t* cr, const FrameSpec& f, const ArtCatalog&) {
    const double W = f.width, H = f.height;
    // The gradient ends at 0.6 H, where the grass begins. Cairo continues the last colour below
    // that, so painting the whole surface leaves no empty part before the grass covers it.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H * 0.6);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.2, 0.12, 0.4);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.95, 0.55, 0.45);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    ellipse(cr, W * 0.8, H * 0.2, 60, 60);
    fill(cr, Rgba::hex("#fff2c0"));
    for (int i = 0; i < 40; ++i) {
        // The stars are kept to the upper 35 percent of the picture, where the sky is darkest.
        ellipse(cr, W * hash01(i, 1), H * 0.35 * hash01(i, 2), 1.5, 1.5);
        fill(cr, Rgba{1, 1, 1, 0.8});
    }
    // The house and the trees stand at 0.62 H and 0.63 H, slightly below the start of the grass at
    // 0.6 H. They are drawn before it, so the grass hides their feet. Their sizes and most of the
    // spacing are in pixels and do not follow the frame.
    house(cr, W * 0.58, H * 0.62, 300, 180, Rgba::hex("#c8b0d8"), Rgba::hex("#5a3a7a"));
    for (int i = 0; i < 6; ++i)
        tree(cr, 60 + i * 90, H * 0.63, 140 + 30 * hash01(i, 4), Rgba::hex("#3a6a3a"));
    cairo_rectangle(cr, 0, H * 0.6, W, H * 0.4);
    cartoonFill(cr, Rgba::hex("#4a8a3a"), Rgba::hex("#1a3a10"), 0, H * 0.6, H);
    for (int i = 0; i < 12; ++i) grave(cr, 40 + i * 88, H * 0.95 - 20 * hash01(i, 6), 50);
    for (int i = 0; i < 26; ++i) {  // a picket fence
        // The posts are 20 wide and 40 apart, so the gaps equal the posts. With 26 of them the
        // fence ends at 1025, which just spans a frame 1024 wide; a wider one would need more.
        const double x = i * 40 + 5, y = H * 0.66;
        cairo_move_to(cr, x, y + 60);
        cairo_line_to(cr, x, y + 8);
        cairo_line_to(cr, x + 10, y);
        cairo_line_to(cr, x + 20, y + 8);
        cairo_line_to(cr, x + 20, y + 60);
        cairo_close_path(cr);
        cartoonFill(cr, Rgba::hex("#f4ecd8"), Rgba::hex("#5a4a30"), 2, y, y + 60);
    }
}

// One half of the loading screen: the top with the logo, the bottom with the ground.
// One half of the loading screen, on a frame of the whole screen's size (the overlay centres both
// halves and scales them to the screen): the top half holds the sky and the logo, the bottom half
// the graveyard; the other half of each picture is transparent, so each can slide away alone.
void loadingHalf(cairo_t* cr, const FrameSpec& f, const ArtCatalog& catalog) {
    // From here on h is half the height of the frame, and both halves are drawn as if they began
    // at y = 0.
    const double w = f.width, h = f.height / 2.0;
    const bool top = param(f, "half", "top") == std::string("top");
    cairo_save(cr);
    // The lower half is moved down first and the clip is set afterwards, so the clip lies over the
    // half being drawn. It also limits the cairo_paint() below, which would otherwise fill the
    // part that has to stay transparent. Any value of half other than top gives the lower one.
    if (!top) cairo_translate(cr, 0, h);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    if (top) {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.15, 0.08, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.2, 0.5);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.25, 0.45, 0.2);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.2, 0.08);
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (top) {
        for (int i = 0; i < 30; ++i) {
            ellipse(cr, w * hash01(i, 21), h * 0.6 * hash01(i, 22), 1, 1);
            fill(cr, Rgba{1, 1, 1, 0.8});
        }
        ellipse(cr, w * 0.86, h * 0.2, 18, 18);
        fill(cr, Rgba::hex("#fff2c0"));
        // The logo painter is reused with a smaller frame of its own. The empty parameter object
        // makes it fall back to its default two lines, whatever this frame was given. For a frame
        // of 512 by 384 the half is 192 high, and the logo gets 307 by 115 pixels, centred across
        // and down the half.
        FrameSpec l;
        l.width = static_cast<int>(w * 0.6);
        l.height = static_cast<int>(h * 0.6);
        l.params = nlohmann::json::object();
        cairo_save(cr);
        cairo_translate(cr, w * 0.2, h * 0.2);
        logo(cr, l, catalog);
        cairo_restore(cr);
        // A jagged lower edge, where the screen breaks open.
        cairo_move_to(cr, 0, h);
        // The points alternate between 6 and 12 pixels above the seam. The lower half uses the
        // same 17 points and the same alternation below the seam, so the two dark strips mirror
        // each other and form one crack while the halves touch. A change to one side has to be
        // made to the other too.
        for (int i = 0; i <= 16; ++i) cairo_line_to(cr, i * w / 16, h - 6 - 6 * (i % 2));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fill(cr, Rgba::hex("#1a0a20"));
    } else {
        // Eight trees spaced 64 apart span 30 to 478, which suits a frame about 512 wide; the
        // spacing does not follow w. The graves come later and lower, so they stand in front of
        // the trees.
        for (int i = 0; i < 8; ++i) tree(cr, 30 + i * 64, h * 0.45, 70, Rgba::hex("#2e5a2a"));
        for (int i = 0; i < 8; ++i) grave(cr, 30 + i * 64 + 20, h * 0.8 + 10 * hash01(i, 31), 40);
        cairo_move_to(cr, 0, 0);
        for (int i = 0; i <= 16; ++i) cairo_line_to(cr, i * w / 16, 6 + 6 * (i % 2));
        cairo_line_to(cr, w, 0);
        cairo_close_path(cr);
        fill(cr, Rgba::hex("#1a0a20"));
    }
    // Lifts the clip and the shift together, so the caller gets its context back as it was.
    cairo_restore(cr);
}

}  // namespace

// The string keys select the painter, and the functions themselves cannot be reached from outside
// this file. Renaming a key therefore affects whatever asks for that name, while renaming a
// function does not.
void registerScenePainters(PainterTable& t) {
    t["scene"] = scene;
    t["sceneIcon"] = sceneIcon;
    t["walkMask"] = walkMask;
    t["logo"] = logo;
    t["menuBackground"] = menuBackground;
    t["loadingHalf"] = loadingHalf;
}

}  // namespace respack
