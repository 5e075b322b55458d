#pragma once

#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

/// Reads the JSON text of an armature file. Null, with `error` saying what is wrong, when the
/// text is not a valid armature file. Texture paths are made relative to `path`'s folder.
std::shared_ptr<ArmatureData> parseArmatureFile(const std::string& text, const std::string& path,
                                                std::string& error);

}  // namespace engine
