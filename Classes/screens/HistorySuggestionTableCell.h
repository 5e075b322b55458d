#pragma once

#include <string>

#include "engine/core/Node.h"

struct SuggestionFeedBack;

// One row of the suggestion mailbox: the day the suggestion was sent, the start of the suggestion
// and the start of the studio's reply (string 131 while there is none), in three columns on a
// light strip. The texts come from the server: each is cut to one short line.
class HistorySuggestionTableCell : public engine::Node {
public:
    // The columns' left edges, in points from the row's left edge.
    static constexpr float kColumns[] = {0, 160, 400};
    // Where a column's text starts inside it.
    static constexpr float kTextInset = 8;
    // Characters of a text a column shows.
    static constexpr std::size_t kTextChars = 14;

    static HistorySuggestionTableCell* create(const SuggestionFeedBack& record, const engine::Size& size);
    bool initCell(const SuggestionFeedBack& record, const engine::Size& size);

    // The three texts as shown.
    const std::string& getDay() const { return day_; }
    const std::string& getSuggestion() const { return suggestion_; }
    const std::string& getReply() const { return reply_; }

    // A record's text as one short line of its row.
    static std::string cellText(const std::string& text, std::size_t chars);

private:
    std::string day_;
    std::string suggestion_;
    std::string reply_;
};
