#pragma once

// The zombie types by number. The statistics keys, mission targets, reward rows and help documents
// all use these numbers; 21 to 29 are the scene bosses and 30 means "none".
enum Zombie_Type : int {
    Zombie_Type_Child = 1,
    Zombie_Type_Normal = 2,
    Zombie_Type_LuFei = 3,
    Zombie_Type_MeiMei = 4,
    Zombie_Type_Duck = 5,
    Zombie_Type_SkateBoard = 6,
    Zombie_Type_Aunt = 7,
    Zombie_Type_Cooker = 8,
    Zombie_Type_BigGuy = 9,
    Zombie_Type_Vendor = 10,
    Zombie_Type_Car = 11,
    Zombie_Type_Clown = 12,
    Zombie_Type_Giant = 13,
    Zombie_Type_Bird = 14,
    Zombie_Type_Train = 15,
    Zombie_Type_Radio = 16,
    Zombie_Type_Apple = 17,
    Zombie_Type_SunFlower = 18,
    Zombie_Type_Theif = 19,
    Zombie_Type_Gold = 20,
    Zombie_Type_DaLiShen = 21,
    Zombie_Type_GuLi = 22,
    Zombie_Type_HuiTaiLang = 23,
    Zombie_Type_VanTrel = 24,
    Zombie_Type_Monkey = 25,
    Zombie_Type_NanGua = 26,
    Zombie_Type_WuLian = 27,
    Zombie_Type_XueGuai = 28,
    Zombie_Type_XiXueGui = 29,
    Zombie_Type_None = 30,
};

inline constexpr int kZombieTypeCount = 29;
