/*
 * Turns a scene number into picture paths, a font and a name. The menu icon and background paths
 * are put together from the number without a check, while boss and name are looked up in the
 * storage manager's rows, where scene n is row n - 1. sceneCount reads another table, so its
 * result is no bound for those rows.
 */
#include "screens/SceneArt.h"

#include "data/GameConfigLoad.h"
#include "progress/GameStorageManager.h"

namespace {
const char* bossName(Zombie_Type type) {
    switch (type) {
        case Zombie_Type_Giant:
            return "Giant";
        case Zombie_Type_DaLiShen:
            return "DaLiShen";
        case Zombie_Type_GuLi:
            return "GuLi";
        case Zombie_Type_HuiTaiLang:
            return "HuiTaiLang";
        case Zombie_Type_VanTrel:
            return "VanTrel";
        case Zombie_Type_Monkey:
            return "Monkey";
        case Zombie_Type_NanGua:
            return "NanGua";
        case Zombie_Type_WuLian:
            return "WuLian";
        case Zombie_Type_XueGuai:
            return "XueGuai";
        case Zombie_Type_XiXueGui:
            return "XiXueGui";
        default:
            // Null marks a boss type without a picture; bossHalfBody turns it into "".
            return nullptr;
    }
}
}  // namespace

std::string SceneArt::menuIcon(int sceneId) {
    return "UIElement/SceneImage/SceneMenuIcon_" + std::to_string(sceneId) + ".png";
}

std::string SceneArt::background(int sceneId) {
    return "UIElement/SceneImage/SceneBackground_" + std::to_string(sceneId) + ".jpg";
}

std::string SceneArt::bossHalfBody(int sceneId) {
    const auto& rows = GameStorageManager::getInstance()->getSceneNameAndBossData();
    // Checked before the row is indexed: 0 and one past the last row both give "".
    if (sceneId < 1 || sceneId > static_cast<int>(rows.size())) return "";
    const char* name = bossName(rows[sceneId - 1].bossType);
    return name ? std::string("SceneBossHalfBody_") + name + ".png" : "";
}

std::string SceneArt::sceneName(int sceneId) {
    const auto& rows = GameStorageManager::getInstance()->getSceneNameAndBossData();
    // A number out of range or a row with a blank name falls back to the number, such as "Scene
    // 7".
    if (sceneId >= 1 && sceneId <= static_cast<int>(rows.size()) && !rows[sceneId - 1].sceneName.empty())
        return rows[sceneId - 1].sceneName;
    return "Scene " + std::to_string(sceneId);
}

const char* SceneArt::nameFont(int sceneId) {
    // Scene 6 is the last with the first font; 7 and up take the second.
    return sceneId <= 6 ? "UIElement/Font/Font_SceneName_1.fnt" : "UIElement/Font/Font_SceneName_2.fnt";
}

int SceneArt::sceneCount() {
    return static_cast<int>(GameConfigLoad::getInstance()->getSenceInfoVec().size());
}
