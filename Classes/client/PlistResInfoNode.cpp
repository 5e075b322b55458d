#include "client/PlistResInfoNode.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/SpriteFrameCache.h"

namespace {

std::string elementText(const tinyxml2::XMLElement* element) {
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

int elementInt(const tinyxml2::XMLElement* element) {
    return std::atoi(elementText(element).c_str());
}

}  // namespace

std::vector<PlistResInfoNode> parsePlistResInfoList(const tinyxml2::XMLElement* root) {
    std::vector<PlistResInfoNode> list;
    if (!root) return list;
    for (const tinyxml2::XMLElement* res = root->FirstChildElement(); res; res = res->NextSiblingElement()) {
        const tinyxml2::XMLElement* field[6] = {};
        const tinyxml2::XMLElement* cursor = res->FirstChildElement();
        for (int i = 0; i < 6 && cursor; ++i, cursor = cursor->NextSiblingElement()) field[i] = cursor;
        PlistResInfoNode entry;
        entry.resId = elementInt(field[0]);
        entry.sceneMask = elementInt(field[1]);
        entry.resName = elementText(field[2]);
        entry.resType = elementInt(field[3]);
        entry.plistFile = elementText(field[4]);
        entry.textureFile = elementText(field[5]);
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<PlistResInfoNode>& getPlistResInfoList() {
    static engine::ScopedSlot<std::vector<PlistResInfoNode>> list;
    return list.get();
}

void loadSpriteSheets(int mask) {
    auto* files = engine::FileUtils::getInstance();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const PlistResInfoNode& entry : getPlistResInfoList()) {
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
