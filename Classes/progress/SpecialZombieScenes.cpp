#include "progress/SpecialZombieScenes.h"

#include <sstream>

namespace {

// The items of the list with their outer spaces removed; empty items are left out.
std::vector<std::string> items(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ',')) {
        const auto first = item.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) continue;
        const auto last = item.find_last_not_of(" \t\r\n");
        out.push_back(item.substr(first, last - first + 1));
    }
    return out;
}

}  // namespace

bool SpecialZombieScenes::everyScene(const std::string& list) {
    const std::vector<std::string> all = items(list);
    return all.size() == 1 && all[0] == "0";
}

bool SpecialZombieScenes::contains(const std::string& list, int scene, int sceneCount) {
    if (list.empty() || scene < 1 || scene > sceneCount) return false;
    if (everyScene(list)) return true;
    // Items are compared as texts, so "05" or "5a" name no scene.
    const std::string wanted = std::to_string(scene);
    for (const std::string& item : items(list))
        if (item == wanted) return true;
    return false;
}

std::vector<int> SpecialZombieScenes::scenes(const std::string& list, int sceneCount) {
    std::vector<int> out;
    for (int scene = 1; scene <= sceneCount; ++scene) {
        if (everyScene(list) || contains(list, scene, sceneCount)) out.push_back(scene);
    }
    return out;
}
