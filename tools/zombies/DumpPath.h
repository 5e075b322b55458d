#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Paths into a state dump, as the scripts' "until" step names them.
class DumpPath {
public:
    // The value at a dotted path ("scene", "player.level", "buttons[main.start].enabled",
    // "windows[0].class"): an element of an array is picked by index or by its "name" or "class".
    // Null when the path leads nowhere.
    static const nlohmann::json* find(const nlohmann::json& dump, const std::string& path);
};
