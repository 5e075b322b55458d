#include "client/PackageArt.h"

#include <tinyxml2.h>

#include "client/PlistResInfoNode.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/XmlDocument.h"

namespace {

// The loading scene's step: its lines read the same wherever the art is loaded from.
constexpr const char* kModule = "GameLoadResScene";

}  // namespace

const char* const PackageArt::kArmatureFiles[kArmatureCount] = {
    "ZombieWalk/Normal_Walk/NewAnimation.ExportJson",
    "ZombieWalk/BigGuy_Walk/BigGuy_Walk.ExportJson",
    "ZombieWalk/Cooker_Walk/Cooker_Walk.ExportJson",
    "ZombieWalk/Aunt_Walk/Aunt_Walk.ExportJson",
    "ZombieWalk/SkateBoard_Walk/SkateBoard_Walk.ExportJson",
    "ZombieWalk/MeiMei_Walk/MeiMei_Walk.ExportJson",
    "ZombieWalk/LuFei_Walk/LuFei_Walk.ExportJson",
    "ZombieWalk/Clown_Walk/Clown_Walk.ExportJson",
    "ZombieWalk/Child_Walk/Child_Walk.ExportJson",
    "ZombieWalk/Duck_Walk/Duck_Walk.ExportJson",
    "ZombieWalk/Thief_Walk/Thief_Walk.ExportJson",
    "ZombieWalk/Bird_Walk/BIRD_Walk.ExportJson",
    "ZombieWalk/Car_Walk/Car_Walk.ExportJson",
    "ZombieWalk/Vendor_Walk/Vendor_Walk.ExportJson",
    "ZombieWalk/Radio_Walk/Radio_Walk.ExportJson",
    "ZombieWalk/SunFlower_Walk/SunFlower_Walk.ExportJson",
    "ZombieWalk/Apple_Walk/Apple_Walk.ExportJson",
    "ZombieWalk/Giant_Walk_cp/Giant_Walk_cp.ExportJson",
    "ZombieWalk/Dalishen_Walk/Dalishen_Walk.ExportJson",
    "ZombieWalk/Guli_Walk/Guli_Walk.ExportJson",
    "ZombieWalk/Huitailang_Walk/Huitailang_Walk.ExportJson",
    "ZombieWalk/Vantrel_Walk/Vantrel_Walk.ExportJson",
    "ZombieWalk/Monkey_Walk/Monkey_Walk.ExportJson",
    "ZombieWalk/Nangua_Walk/Nangua_Walk.ExportJson",
    "ZombieWalk/Wulian_walk/Wulian_walk.ExportJson",
    "ZombieWalk/Xueguai_Walk/Xueguai_Walk.ExportJson",
    "ZombieWalk/Xixuegui_Walk/vampire.ExportJson",
};

bool PackageArt::readSheetList() {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLError error = engine::XmlDocument::loadFile(doc, kSheetListDocument);
    if (error != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        engine::log(engine::LogLevel::Error, kModule, "%s",
                    doc.ErrorStr() ? doc.ErrorStr() : "no root element");
        engine::log(engine::LogLevel::Error, kModule, "Cannot load the Plist Resource Information file!");
        return false;
    }
    getPlistResInfoList() = parsePlistResInfoList(doc.RootElement());
    return true;
}

int PackageArt::registerArmatures() {
    int registered = 0;
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : kArmatureFiles) {
        if (armatures->addArmatureFileInfo(file)) {
            ++registered;
        } else {
            engine::log(engine::LogLevel::Error, kModule, "skeletal animation %s could not be registered",
                        file);
        }
    }
    return registered;
}

bool PackageArt::loadAll() {
    if (!readSheetList()) return false;
    loadSpriteSheets(kPlistMaskLoading | kPlistMaskMainAndBattle);
    registerArmatures();
    return true;
}
