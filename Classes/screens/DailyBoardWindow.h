#pragma once

#include <optional>
#include <string>

#include "net/DailyBoard.h"
#include "screens/ServerRequestGuard.h"
#include "ui/WindowsA.h"

class ScrollViewEx;

// Today's boards of verified battles, opened from the main menu: the biggest single catch and the
// most won in one battle, side by side, each the best places in a list that scrolls and the
// player's own place under it. Only battles the server replayed to their reported outcome count.
// The window asks the server when it opens; without an answer it says so.
//
// Automation names: none beyond the window's own ("window.close").
class DailyBoardWindow : public WindowsA {
public:
    static constexpr float kRowHeight = 34.0f;

    static DailyBoardWindow* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    ~DailyBoardWindow() override;
    std::string inspectClass() const override { return "DailyBoardWindow"; }

    // Shows `board` (what the server answered); the request the window made is then answered.
    void showBoard(const DailyBoard& board);
    // The open window, if any (the replies look for it).
    static DailyBoardWindow* getOpen();

private:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    DailyBoardWindow();
    void addColumn(int titleString, const std::vector<DailyBoard::Place>& places,
                   const DailyBoard::Place& own, float centreX, int tag);
    void setStatus(const std::string& text);

    ServerRequestGuard request_;
};
