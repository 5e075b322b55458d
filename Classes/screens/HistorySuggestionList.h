#pragma once

#include "ui/WindowsA.h"

class ScrollViewEx;

// The player's suggestions with their replies, one HistorySuggestionTableCell each, newest
// first as the server sends them, in a list that scrolls; a tap on a row opens it whole (a drag
// only scrolls). Rows follow the mailbox list.
//
// Automation names: "history.row.N" (N from 1).
class HistorySuggestionList : public WindowsA {
public:
    static constexpr float kRowHeight = 46.0f;
    static HistorySuggestionList* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    void update(float dt) override;
    void reload() override;
    std::string inspectClass() const override { return "HistorySuggestionList"; }

private:
    using GameLayerBase::init;
    void openRow(std::size_t index);
    ScrollViewEx* list_ = nullptr;
};
