#include "app/client/PlistResInfoNode.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteFrameCache.h"

std::vector<PlistResInfoNode>& getPlistResInfoList() {
    static std::vector<PlistResInfoNode> list;
    return list;
}

void loadSpriteSheets(int mask) {
    auto* files = engine::FileUtils::getInstance();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const PlistResInfoNode& entry : getPlistResInfoList()) {
        // With mask 6 an entry marked 2 passes (2 & 6 = 2), while one marked 1 is skipped (1 & 6 =
        // 0).
        if ((entry.sceneMask & mask) == 0) continue;
        const std::string plist = files->fullPathForFilename(entry.plistFile);
        const std::string texture = files->fullPathForFilename(entry.textureFile);
        if (!frames->addSpriteFramesWithFile(plist, texture)) {
            engine::log(engine::LogLevel::Error, "GameLoadResScene",
                        "sprite sheet %s (%s) could not be loaded; its pictures will be missing",
                        entry.plistFile.c_str(), entry.textureFile.c_str());
        }
    }
}
