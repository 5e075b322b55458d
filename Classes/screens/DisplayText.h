#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Server text made fit for a label: valid UTF-8 (a broken sequence becomes U+FFFD), no control
// characters (tabs become spaces, CR LF and CR become line feeds), no blanks around it, and at most
// `longest` characters, the rest replaced by "...". Markup and quotes are kept: labels draw them as
// they are.
class DisplayText {
public:
    // Announcements and replies longer than this are not news a player reads in a window.
    static constexpr std::size_t kLongestPage = 8000;
    // Characters of one label of a long page: a label is one texture, and a page of many is split
    // into several, so that no texture outgrows what a renderer takes.
    static constexpr std::size_t kLabelChars = 600;

    static std::string clean(const std::string& raw, std::size_t longest = kLongestPage);
    // `text` cut to `chars` characters (whole UTF-8 sequences) with "..." when it was longer.
    static std::string shorten(const std::string& text, std::size_t chars);
    // `text` (clean) in pieces of at most kLabelChars characters, split at line ends and, in a
    // longer line, at the last space (or anywhere, when it has none).
    static std::vector<std::string> pieces(const std::string& text, std::size_t chars = kLabelChars);
    static std::size_t length(const std::string& text);
};
