#pragma once

#include <functional>
#include <string>

#include "ui/WindowsA.h"

// What the scene-unlock and the weapon-unlock windows share: a new-style window titled with one
// string over one horizontal table of unlock cells, the cell to look at first scrolled into view,
// a call-back when the window closes, and the analytics events of an unlock.
class UnlockTableWindow : public WindowsA {
public:
    // Runs once when the window closes (the battle resumes or refreshes its weapon).
    void setCloseSelector(std::function<void()> closed) { setClosedCallback(std::move(closed)); }

protected:
    // The window and its table of `tableSize` design points, filled by the subclass's
    // fillingHorizontalTableContainer().
    bool buildWindow(int actType, const engine::Vec2& point, int titleString, const engine::Size& tableSize);
    // An empty container for the table, with cells `gap` design points apart.
    bool makeContainer(const engine::Size& tableSize, float gap);
    // Scrolls the table so that `cell` stands in the middle (or as near as the ends allow).
    void scrollIntoView(const engine::Node* cell);
    // The analytics pair of an unlock: mission begun and mission completed, with `text`.
    static void sendUnlockEvents(const std::string& text);

private:
};
