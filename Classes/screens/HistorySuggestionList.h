#pragma once

#include "ui/WindowsA.h"

// The player's suggestions with their replies, one row each (date, suggestion, reply), newest
// first as the server sends them; a tap on a row opens it whole. Rows follow the mailbox list.
//
// Automation names: "history.row.N" (N from 1).
class HistorySuggestionList : public WindowsA {
public:
    static constexpr int kRowsShown = 6;
    static HistorySuggestionList* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    void update(float dt) override;
    void reload() override;
    std::string inspectClass() const override { return "HistorySuggestionList"; }

    // A text cut to `chars` characters (whole UTF-8 sequences) with "..." when it was longer.
    static std::string shorten(const std::string& text, std::size_t chars);

private:
    using GameLayerBase::init;
    void openRow(std::size_t index);
    engine::Node* rows_ = nullptr;
};
