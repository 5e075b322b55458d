#pragma once

// Walking directions in screen coordinates (y grows upwards).
enum Zombie_Dir_Type : int {
    Zombie_Dir_Left = 0,
    Zombie_Dir_Right = 1,
    Zombie_Dir_Up = 2,
    Zombie_Dir_Down = 3,
    Zombie_Dir_LeftUp = 4,
    Zombie_Dir_LeftDown = 5,
    Zombie_Dir_RightUp = 6,
    Zombie_Dir_RightDown = 7,
};

// How a zombie came: alone, riding a train car, carried by a bird in a group of two, three or
// four, or marching in a queue wave.
enum Zombie_Group_Type : int {
    Zombie_Group_Single = 0,
    Zombie_Group_Train = 1,
    Zombie_Group_Bird2 = 2,
    Zombie_Group_Bird3 = 3,
    Zombie_Group_Bird4 = 4,
    Zombie_Group_Queue = 5,
};

// Size of the coin sprites of a payout (any other value flies invisible coins).
enum CoinsSizeType : int {
    CoinsSizeType_Small = 1,
    CoinsSizeType_Medium = 2,
    CoinsSizeType_Large = 3,
};

// A doubled reward shows its amount with the "double" text beside it.
enum SpecialCoinType : int {
    SpecialCoinType_Plain = 0,
    SpecialCoinType_Double = 1,
};

// Skill cards a zombie can drop; the air strike is the only kind.
enum SkillCardType : int {
    SkillCardType_AirStrike = 1,
};
