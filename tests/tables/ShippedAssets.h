#pragma once

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"

// Points the engine's file access at the plain sources under assets/ and at an empty writable
// folder of this test process, so an updated table of a player's own folder cannot interfere.
inline void useShippedAssets() {
    static const bool done = [] {
        const std::filesystem::path writable =
            std::filesystem::temp_directory_path() / "zombies-tables-empty";
        std::filesystem::create_directories(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable.string());
        engine::FileUtils::getInstance()->setSearchPaths({ZOMBIES_ASSETS_DIR});
        return true;
    }();
    (void)done;
}

inline std::string assetPath(const std::string& name) {
    return std::string(ZOMBIES_ASSETS_DIR) + "/" + name;
}
