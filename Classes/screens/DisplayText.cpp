/*
 * Turns raw server text into label text and splits long pages into label-sized pieces. Lengths and
 * cuts are counted in characters while std::string works in bytes, so length(), shorten() and
 * pieces() all rely on recognising UTF-8 continuation bytes. That test needs valid UTF-8, which
 * clean() produces by going through UTF-16 and back; text from elsewhere must be valid already.
 */
#include "screens/DisplayText.h"

#include "app/TextCoding.h"

namespace {

// Continuation bytes have the form 10xxxxxx, so masking the top two bits leaves 0x80.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of character `chars` of `text` (its size when it is shorter).
std::size_t offsetOf(const std::string& text, std::size_t chars) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuation(text[i])) continue;
        // Counts lead bytes only, so the result is always the start of a character. For "aéb" and
        // chars 2 the lead bytes sit at offsets 0, 1 and 3, and 3 is returned.
        if (count++ == chars) return i;
    }
    return text.size();
}

}  // namespace

std::size_t DisplayText::length(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += !continuation(c);
    return count;
}

std::string DisplayText::shorten(const std::string& text, std::size_t chars) {
    const std::size_t cut = offsetOf(text, chars);
    return cut < text.size() ? text.substr(0, cut) + "..." : text;
}

std::string DisplayText::clean(const std::string& raw, std::size_t longest) {
    std::u16string wide = Utf8toWStr(raw);
    std::u16string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        if (c == u'\r') {
            out.push_back(u'\n');
            // Skipping the line feed after a carriage return keeps CR LF from becoming two line
            // breaks.
            if (i + 1 < wide.size() && wide[i + 1] == u'\n') ++i;
        } else if (c == u'\t') {
            out.push_back(u' ');
        } else if (c == u'\n' || (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFEFF)) {
            out.push_back(c);
        }
    }
    std::string text = WStrToUtf8(out);
    // Trimming comes after the filter, because dropped control characters and converted tabs can
    // leave blanks at either end. Text of nothing but blanks becomes "".
    const std::size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return "";
    text = text.substr(first, text.find_last_not_of(" \n") - first + 1);
    return shorten(text, longest);
}

std::vector<std::string> DisplayText::pieces(const std::string& text, std::size_t chars) {
    std::vector<std::string> out;
    // A limit of 0 would cut at offset 0 and the loop below could run forever without shortening
    // the line.
    if (chars == 0) chars = kLabelChars;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (length(line) > chars) {
            std::size_t cut = offsetOf(line, chars);
            // The search starts at the first character past the limit, so a word that ends exactly
            // there stays whole. With chars 10, "hello world foo" gives "hello" and "world foo". A
            // space at offset 0 is ignored, as it would make an empty piece.
            const std::size_t space = line.rfind(' ', cut);
            if (space != std::string::npos && space > 0) cut = space;
            out.push_back(line.substr(0, cut));
            line = line.substr(cut + (cut < line.size() && line[cut] == ' ' ? 1 : 0));
        }
        out.push_back(line);
    }
    // Neighbouring short lines share a label: fewer textures, same page.
    std::vector<std::string> merged;
    for (std::string& piece : out) {
        // The 1 is for the line feed put back between the two. Empty lines are pieces of length 0,
        // so blank lines survive the merge.
        if (!merged.empty() && length(merged.back()) + length(piece) + 1 <= chars)
            merged.back() += "\n" + piece;
        else
            merged.push_back(std::move(piece));
    }
    return merged;
}
