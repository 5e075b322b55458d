/*
 * Checks how server text is turned into something a label can show and how many pieces a reward
 * flight is made of. Text is cleaned first, then either shortened at a limit or split into
 * label-sized pieces. The limits count characters, so multi-byte text is never judged by its
 * bytes.
 */
#include <gtest/gtest.h>

#include "screens/DisplayText.h"
#include "screens/WindowRewardFlight.h"

namespace {

TEST(DisplayText, ServerTextIsCleanedForALabel) {
    const std::pair<std::string, std::string> cases[] = {
        {"  plain  ", "plain"},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"tab\there", "tab here"},
        {"bell\x07 esc\x1b[31m del\x7f c1\xc2\x85 bom\xef\xbb\xbf.", "bell esc[31m del c1 bom."},
        {"<b>\"quoted\" & 'kept'</b>", "<b>\"quoted\" & 'kept'</b>"},
        {"bad \xff\xfe utf8 \xc3(", "bad \xef\xbf\xbd\xef\xbf\xbd utf8 \xef\xbf\xbd("},
        {"\n \n", ""},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xbd\xa0\xe5\xa5\xbd"},
    };
    for (const auto& [raw, clean] : cases) EXPECT_EQ(DisplayText::clean(raw), clean) << raw;
    // The length of 10 keeps the NUL inside the string; built from the bare literal it would end
    // after "nul" and test nothing.
    EXPECT_EQ(DisplayText::clean(std::string("nul\0inside", 10)), "nulinside");
    EXPECT_EQ(DisplayText::clean("abcdef", 4), "abcd...");
    // Each of these characters takes three bytes, so a limit of 2 keeps six bytes and then adds
    // the dots.
    EXPECT_EQ(DisplayText::clean("\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0", 2), "\xe4\xbd\xa0\xe5\xa5\xbd...");
}

TEST(DisplayText, ALongPageIsSplitIntoLabelsWithoutLosingText) {
    const std::string words = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += "word" + std::to_string(i) + " ";
        return DisplayText::clean(s);
    }();
    const auto pieces = DisplayText::pieces(words, 100);
    ASSERT_GT(pieces.size(), 5u);
    std::string joined;
    for (const std::string& p : pieces) {
        EXPECT_LE(DisplayText::length(p), 100u);
        EXPECT_NE(p.front(), ' ');
        // A cut between words drops the space there, so joining with one space must give the
        // cleaned text back.
        joined += (joined.empty() ? "" : " ") + p;
    }
    EXPECT_EQ(joined, words);
    // One word longer than a label is cut; short lines share a label; blank lines stay.
    EXPECT_EQ(DisplayText::pieces(std::string(250, 'x'), 100).size(), 3u);
    EXPECT_EQ(DisplayText::pieces("one\n\ntwo", 100), std::vector<std::string>({"one\n\ntwo"}));
    EXPECT_TRUE(DisplayText::pieces("", 100).empty());
}

// The count is whole shares of the amount: 10000 / 5000 gives 2. Credit lifts 50 of 100 from 0 to
// 1 but leaves 0 at 0, and huge amounts stop at kMostPieces.
TEST(WindowRewardFlight, PiecesOfAFlight) {
    struct Case {
        unsigned amount;
        int share;
        bool credit;
        int pieces;
    } cases[] = {
        {0, 100, true, 0},
        {50, 100, true, 1},
        {50, 100, false, 0},
        {1000, 100, true, 10},
        {1000, 5000, false, 0},
        {10000, 5000, false, 2},
        {4000000000u, 100, true, WindowRewardFlight::kMostPieces},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowRewardFlight::pieces(c.amount, c.share, c.credit), c.pieces)
            << c.amount << "/" << c.share;
}

}  // namespace
