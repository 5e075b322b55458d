#include "app/StringUtil.h"

#include <cstring>

StringUtil* StringUtil::sharedStrUtil() {
    static StringUtil instance;
    return &instance;
}

std::vector<std::string> StringUtil::split(const char* text, const char* separator) const {
    std::vector<std::string> pieces;
    if (text == nullptr) return pieces;
    std::string rest(text);
    const std::string sep = separator != nullptr ? separator : "";
    if (!sep.empty()) {
        size_t pos;
        while ((pos = rest.find(sep)) != std::string::npos && pos > 0) {
            pieces.push_back(rest.substr(0, pos));
            rest.erase(0, pos + sep.size());
        }
    }
    if (!rest.empty()) pieces.push_back(rest);
    return pieces;
}
