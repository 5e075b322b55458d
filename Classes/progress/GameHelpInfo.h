#pragma once

#include <string>

#include "progress/WeaponType.h"
#include "progress/ZombieType.h"

// Rows of the help documents under "XMLDocuments/GameHelpXMLs/" and of
// "XMLDocuments/SceneNameAndBoss.xml". Each row's child elements are taken by position.

// "NormalZombieInfo.xml": zombie id, name, integer, text.
struct NormalZombieInfo {
    Zombie_Type type = Zombie_Type_Normal;
    std::string name;
    int value = 0;
    std::string text;
};

// "SpecialZombieInfo.xml": zombie id, name, integer, three texts.
struct SpecialZombieInfo {
    Zombie_Type type = Zombie_Type_Normal;
    std::string name;
    int value = 0;
    std::string text1;
    std::string text2;
    std::string text3;
};

// "SkillIntroductionInfo.xml": skill kind 1 to 5, name, integer, text.
struct SkillIntrodutionInfo {
    int skillKind = 1;
    std::string name;
    int value = 0;
    std::string text;
};

// "WeaponIntroductionInfo.xml": plant type 1 to 6, three texts.
struct WeaponIntroductionInfo {
    Weapon_Type weapon = Weapon_Type_Garlic;
    std::string text1;
    std::string text2;
    std::string text3;
};

// "SceneNameAndBoss.xml": scene name and boss type (13 or 21 to 29; anything else reads as 30).
// Indexed by scene number - 1.
struct SceneNameAndBossData {
    std::string sceneName;
    Zombie_Type bossType = Zombie_Type_None;
};
