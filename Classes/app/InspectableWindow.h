#pragma once

#include <string>
#include <vector>

// What the desktop game's state dump reports about a window, message box or notice.
//
// The dump walks the running scene's node tree. A node that derives from this interface is listed
// under "windows" (top first) with its class and its visible texts. Buttons are not listed here:
// every touchable control carries a stable automation name set with engine::Node::setName
// (lower case, dotted, saying where it is: "main.start", "box.ok", "battle.weapon.plus"), and the
// dump lists it under "buttons" when a tap at its centre can reach it now. Node names are kept for
// that use only.
class InspectableWindow {
public:
    virtual ~InspectableWindow() = default;
    // The class name as the code spells it ("TransparentMsgBox", "WindowsA").
    virtual std::string inspectClass() const = 0;
    // The texts a player can read in it, in reading order.
    virtual std::vector<std::string> inspectTexts() const = 0;
    // True for a box that shares the screen with the screen's own controls (an edge box, a side
    // panel) instead of covering them as a window does: what it draws must leave them clear.
    virtual bool inspectBesideHud() const { return false; }
};
