#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine {
class Node;
}

// Checks that what the screen shows reads: every text inside the button, plate, cell or window it
// belongs to and inside the screen, no two texts or two buttons on top of each other, no control
// off the screen or cut by the view it sits in. A picture with words drawn into its art (the art
// description names them) reads like a text, and must also leave the other pictures of its cell
// clear. A box that sits beside the screen's own controls (an edge box, a side panel) must not cover
// them. It works on node geometry (boxes in design points), never on pixels, so it gives the same
// answer whether or not the frame was drawn.
class LayoutAudit {
public:
    // Words: a picture with words in its art; Picture: any other picture inside a button, plate,
    // cell or window.
    enum class Kind { Text, Button, Plate, Cell, Window, Words, Picture };

    struct Sides {
        bool left = false, right = false, bottom = false, top = false;
        bool any() const { return left || right || bottom || top; }
    };

    // One box on the screen as the audit sees it.
    struct Item {
        Kind kind = Kind::Text;
        std::string window;  // the window, box or HUD it is shown in
        std::string node;    // the control's name, or the text itself
        engine::Rect box;    // in design points, origin bottom left
        int owner = -1;      // index of the nearest button, plate, cell or window around it
        // The area of the clipping view it sits in, and the sides past which that view can still
        // scroll: a box cut at such a side is only scrolled part way, not a fault.
        std::optional<engine::Rect> clip;
        Sides scrolls;
        bool inHud = false;      // in no window: one of the screen's own controls
        bool besideHud = false;  // a window that shares the screen with those controls
    };

    struct Fault {
        std::string window;
        std::string node;
        std::string what;
        double by = 0;  // design points, to a tenth
    };

    // Overlaps and overruns up to this (in points of the 1024 x 768 design) are rounding of glyph
    // boxes, not something a player sees.
    static constexpr float kTolerance = 1.5f;

    // The boxes of what the scene shows now: visible texts (TTF and bitmap labels), buttons,
    // plates (the sprite a text is drawn on), table cells and windows. What lies in no window is
    // listed under `screenName` (the scene's name: its HUD).
    static std::vector<Item> collect(engine::Node* scene, const std::string& screenName);
    // The faults among those boxes on a screen of that area; `scale` is points per design point
    // (2 on a 2048 x 1536 frame), which the tolerance grows with.
    static std::vector<Fault> audit(const std::vector<Item>& items, const engine::Rect& screen,
                                    float scale = 1);
    // The dump's `layout` array: one object per fault.
    static nlohmann::json report(const std::vector<Fault>& faults);
};
