#include "engine/armature/ArmatureDataManager.h"

#include "ArmatureFileParser.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr const char* kModule = "ArmatureDataManager";

std::unique_ptr<ArmatureDataManager>& sharedManager() {
    static ScopedSlot<std::unique_ptr<ArmatureDataManager>> slot;
    return slot.get();
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    auto& manager = sharedManager();
    if (!manager) manager.reset(new ArmatureDataManager());
    return manager.get();
}

void ArmatureDataManager::destroyInstance() {
    sharedManager().reset();
}

std::shared_ptr<ArmatureData> ArmatureDataManager::parse(const std::string& text, const std::string& path,
                                                         std::string& error) {
    return parseArmatureFile(text, path, error);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    if (nameByFile_.count(path)) return true;
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(path);
    if (bytes.empty()) {
        log(LogLevel::Error, kModule,
            "cannot read armature file \"%s\": check the search paths and the package", path.c_str());
        return false;
    }
    std::string error;
    auto data = parseArmatureFile(std::string(bytes.begin(), bytes.end()), path, error);
    if (!data) {
        log(LogLevel::Error, kModule, "armature file \"%s\" refused: %s (see engine/docs/armature-format.md)",
            path.c_str(), error.c_str());
        return false;
    }
    bool texturesLoaded = true;
    // Sheets are loaded only after the parse succeeded, so a refused file adds nothing to the
    // frame cache.
    for (const auto& texture : data->textures) {
        auto* cache = SpriteFrameCache::getInstance();
        const bool ok = texture.image.empty() ? cache->addSpriteFramesWithFile(texture.plist)
                                              : cache->addSpriteFramesWithFile(texture.plist, texture.image);
        if (!ok) {
            log(LogLevel::Error, kModule,
                "armature \"%s\" (%s): sprite sheet \"%s\" did not load; its frames show nothing",
                data->name.c_str(), path.c_str(), texture.plist.c_str());
            texturesLoaded = false;
        }
    }
    // Both maps are filled even when a sheet failed, so the data can be looked up although the
    // caller gets false. This line has to precede the move, which empties data.
    nameByFile_[path] = data->name;
    byName_[data->name] = std::move(data);
    return texturesLoaded;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    auto it = nameByFile_.find(path);
    if (it == nameByFile_.end()) return;
    auto named = byName_.find(it->second);
    // Two files may carry the same armature name, and the later one replaces the data. If a.json
    // and then b.json both define "hero", removing a.json must leave the data of b.json in place.
    if (named != byName_.end() && named->second->sourceFile == path) byName_.erase(named);
    nameByFile_.erase(it);
}

void ArmatureDataManager::addArmatureData(std::shared_ptr<const ArmatureData> data) {
    if (!data) return;
    byName_[data->name] = std::move(data);
}

// The caller shares ownership, so data it already holds outlives removal or replacement here.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
