#include "app/StringUtil.h"

#include <memory>
#include <string_view>
#include "engine/core/SingletonScope.h"

StringUtil* StringUtil::sharedStrUtil() {
    static engine::ScopedSlot<std::unique_ptr<StringUtil>> slot;
    return &slot.instance([] { return new StringUtil(); });
}

std::vector<std::string> StringUtil::split(const char* text, const char* separator) const {
    std::vector<std::string> pieces;
    if (text == nullptr) return pieces;
    // Walks an offset through the text rather than cutting pieces off its front, so a table file of
    // many lines splits in linear time.
    const std::string_view whole(text);
    const std::string_view sep = separator != nullptr ? std::string_view(separator) : std::string_view();
    size_t start = 0;
    if (!sep.empty()) {
        size_t pos;
        while ((pos = whole.find(sep, start)) != std::string_view::npos && pos > start) {
            pieces.emplace_back(whole.substr(start, pos - start));
            start = pos + sep.size();
        }
    }
    if (start < whole.size()) pieces.emplace_back(whole.substr(start));
    return pieces;
}
