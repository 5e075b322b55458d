#pragma once
// Registry of armature definitions loaded from .ExportJson files (engine/docs/armature-format.md).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    /// Forgets every registered armature (tests).
    static void destroyInstance();

    /// Reads `path` through FileUtils (the read filter applies), loads the sprite sheets it
    /// lists into the SpriteFrameCache and registers its armature. Registering the same file
    /// again does nothing. False, with one log line naming the file and the problem, when the
    /// file is missing or not a valid armature file (nothing is registered then), or when one
    /// of its sprite sheets fails to load (the armature is registered; the frames of that sheet
    /// show nothing).
    bool addArmatureFileInfo(const std::string& path);
    /// Forgets the armature registered from `path`.
    void removeArmatureFileInfo(const std::string& path);

    /// Parses armature file text; `path` names the file in errors and anchors the texture paths.
    /// Null with `error` set when the text is not a valid armature file.
    static std::shared_ptr<ArmatureData> parse(const std::string& text, const std::string& path,
                                               std::string& error);

    /// Registers an armature made in code (replacing one of the same name).
    void addArmatureData(std::shared_ptr<const ArmatureData> data);
    /// The armature registered as `name`, or null.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
    ArmatureDataManager() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> byName_;
    std::map<std::string, std::string> nameByFile_;
};

}  // namespace engine
