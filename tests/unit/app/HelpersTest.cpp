/*
 * Fixes the exact behaviour of three small helpers: splitting text, numbers held as hex text, and
 * random numbers. The split and hex parsing rules are tables of cases, edge cases included; the
 * generator is checked against known outputs of its algorithm, and its range helpers by drawing
 * many values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/HexData.h"
#include "app/MTRand.h"
#include "app/StringUtil.h"

TEST(StringUtil, SplitRules) {
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"x;y;", ";", {"x", "y"}},
        {"a,,b", ",", {"a", ",b"}},  // an empty field ends the splitting
        {",a,b", ",", {",a,b"}},     // separator at position 0: all the rest is one piece
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"1,2\r", ",", {"1", "2\r"}},  // carriage returns are kept
        {"a\n\nb\n", "\n", {"a", "\nb\n"}},
        {"k=v", "", {"k=v"}},
        {"a::b::", "::", {"a", "b"}},  // a longer separator is skipped whole
        {"a:b::::c", "::", {"a:b", "::c"}},
    };
    // A piece is cut off only where the separator is found past position 0; otherwise the whole
    // rest becomes the last piece. "a:b::::c" gives "a:b" and leaves "::c", which starts with the
    // separator and so stays whole.
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::sharedStrUtil()->split(c.text, c.sep), c.pieces) << '"' << c.text << '"';
    }
    EXPECT_TRUE(StringUtil::sharedStrUtil()->split(nullptr, ",").empty());
}

TEST(HexData, HoldsLowercaseHexText) {
    // Constructing from a number leaves the set flag off, while assigning a number turns it on.
    // Copying carries the flag along.
    HexData value(255);
    EXPECT_STREQ(value.getText(), "ff");
    EXPECT_FALSE(value.isSet());
    EXPECT_EQ(value.getInt(), 255);
    EXPECT_STREQ(HexData().getText(), "0");
    value = 0x1A2Bu;
    EXPECT_STREQ(value.getText(), "1a2b");
    EXPECT_TRUE(value.isSet());
    HexData copy(value);
    EXPECT_STREQ(copy.getText(), "1a2b");
    EXPECT_TRUE(copy.isSet());
    HexData assigned;
    assigned = value;
    EXPECT_EQ(assigned.getInt(), 0x1a2b);
    HexData big(-1);
    EXPECT_STREQ(big.getText(), "ffffffff");
    EXPECT_EQ(big.getInt(), -1);
}

TEST(HexData, HexToDec) {
    struct Case {
        const char* text;
        bool ok;
        int out;
    };
    const Case cases[] = {
        {"1A", true, 26},         {"ff", true, 255},    {"0", true, 0},      {"7fffffff", true, 0x7fffffff},
        {"123456789", false, 77},                                             // too long: untouched
        {"", false, 77},          {nullptr, false, 77}, {"1g", false, 0x10},  // bits so far stay
    };
    for (const Case& c : cases) {
        // Starts at 77 so that a call which leaves the output alone can be told from one that
        // writes 0. For "1g" the 1 has already moved to the sixteens place when the g fails, hence
        // 0x10.
        int out = 77;
        EXPECT_EQ(HexData::HexToDec(c.text, out), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(out, c.out) << (c.text ? c.text : "null");
    }
}

TEST(MTRand, MatchesTheReferenceSequence) {
    // The first output of MT19937 seeded with 5489 is 3499211612.
    MTRand generator(5489u);
    EXPECT_EQ(generator.randInt(), 3499211612u);
    // One output is already taken, and these 9998 bring the count to 9999.
    for (int i = 1; i < 9999; ++i) generator.randInt();
    EXPECT_EQ(generator.randInt(), 4123659995u);  // the 10000th output
}

TEST(MTRand, RangeHelpersKeepTheirBounds) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(urand(3, 3), 3u);
    std::set<unsigned> seen;
    for (int i = 0; i < 2000; ++i) {
        const unsigned v = urand(0, 5);
        ASSERT_LE(v, 5u);
        seen.insert(v);
    }
    // Both bounds are inclusive, so 0 to 5 has six values; 2000 draws make missing one practically
    // impossible.
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 2000; ++i) {
        const int v = irand(-3, 2);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 2);
        // The upper bound is excluded here, unlike in urand and irand, except that equal bounds
        // return that value.
        const float f = frand(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 2.0f);
    }
    EXPECT_EQ(frand(4.0f, 4.0f), 4.0f);
}
