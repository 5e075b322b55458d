/*
 * Checks that text survives the trip from UTF-8 to UTF-16 and back, that malformed input turns
 * into U+FFFD instead of failing, and that bytes print as upper-case hex.
 */
#include "app/TextCoding.h"

#include <gtest/gtest.h>

TEST(TextCoding, Utf8RoundTrip) {
    const std::string samples[] = {"", "abc", "\xE9\x87\x91\xE5\xB8\x81 x3", "caf\xC3\xA9",
                                   "\xF0\x9F\x98\x80 smile"};
    for (const std::string& s : samples) EXPECT_EQ(WStrToUtf8(Utf8toWStr(s)), s);
    EXPECT_EQ(Utf8toWStr("\xE9\x87\x91"), std::u16string(1, char16_t{0x91D1}));
    // U+1F600 needs a surrogate pair: less 0x10000 it is 0xF600, whose top ten bits 0x3D give
    // 0xD83D and low ten bits 0x200 give 0xDE00.
    EXPECT_EQ(Utf8toWStr("\xF0\x9F\x98\x80"), (std::u16string{char16_t{0xD83D}, char16_t{0xDE00}}));
}

TEST(TextCoding, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},        // invalid lead byte
        {"\xC3", u"\uFFFD"},  // cut short at the end
        {"\xE9\x87"
         "z",
         u"\uFFFD\uFFFDz"},                       // cut short before an ASCII byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // over-long form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8toWStr(c.in), c.out);
    EXPECT_EQ(WStrToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(TextCoding, HexEncodesUpperCase) {
    const unsigned char bytes[] = {0x00, 0x1f, 0xab, 0xff};
    EXPECT_EQ(hexEncodeByteArray(bytes, 4), "001FABFF");
    // A null pointer yields an empty string even with a length of 3.
    EXPECT_EQ(hexEncodeByteArray(nullptr, 3), "");
}
