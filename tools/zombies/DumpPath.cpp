/*
 * Follows a dotted path through a JSON dump, one segment per round, moving a pointer down from the
 * root. The result points into the caller's dump, so it lasts only as long as that value stays
 * alive and unchanged. An empty path gives the dump itself.
 */
#include "zombies/DumpPath.h"

const nlohmann::json* DumpPath::find(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* at = &dump;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        // A segment runs to the next '.' outside brackets.
        std::size_t end = pos;
        // The depth keeps dots inside brackets: "buttons[main.start].enabled" splits into
        // "buttons[main.start]" and "enabled".
        int depth = 0;
        while (end < path.size() && (path[end] != '.' || depth > 0)) {
            if (path[end] == '[') ++depth;
            if (path[end] == ']') --depth;
            ++end;
        }
        std::string segment = path.substr(pos, end - pos);
        std::string selector;
        if (const auto open = segment.find('['); open != std::string::npos && segment.back() == ']') {
            // For "windows[0]" the bracket is at 7 of 10 characters, so one character, "0", is the
            // selector and "windows" stays as the key.
            selector = segment.substr(open + 1, segment.size() - open - 2);
            segment.resize(open);
        }
        // A segment may be a selector alone: "[0]" picks from the current value without a key
        // step.
        if (!segment.empty()) {
            if (!at->is_object() || !at->contains(segment)) return nullptr;
            at = &(*at)[segment];
        }
        if (!selector.empty()) {
            if (!at->is_array()) return nullptr;
            const nlohmann::json* picked = nullptr;
            // Nine digits always fit std::stoul, so it cannot throw; a longer run of digits is
            // looked up as a name.
            const bool isIndex =
                selector.size() <= 9 && selector.find_first_not_of("0123456789") == std::string::npos;
            if (isIndex) {
                const std::size_t index = std::stoul(selector);
                if (index < at->size()) picked = &(*at)[index];
            } else {
                // The first element that matches by either field wins, so later duplicates are
                // reached only by index.
                for (const nlohmann::json& element : *at)
                    if (element.is_object() &&
                        ((element.contains("name") && element["name"] == selector) ||
                         (element.contains("class") && element["class"] == selector))) {
                        picked = &element;
                        break;
                    }
            }
            if (!picked) return nullptr;
            at = picked;
        }
        if (end >= path.size()) break;
        pos = end + 1;
    }
    return at;
}
