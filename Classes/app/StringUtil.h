#pragma once

#include <string>
#include <vector>

// The splitter of the table and data-line readers.
class StringUtil {
public:
    static StringUtil* sharedStrUtil();
    bool init() { return true; }

    // Repeatedly finds the separator in the remaining text. Found at a position above 0: the text
    // before it becomes the next piece and the splitting continues after it. Not found, or found at
    // position 0: the remainder becomes the last piece unless it is empty. So "a,b,c" gives a, b, c;
    // "x;y;" gives x, y; and "a,,b" gives a and ",b" (an empty field ends the splitting). The table
    // files are written to these rules.
    std::vector<std::string> split(const char* text, const char* separator) const;
    std::vector<std::string> split(const std::string& text, const std::string& separator) const {
        return split(text.c_str(), separator.c_str());
    }
};
