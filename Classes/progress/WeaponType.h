#pragma once

// The plants by number; 9 stands for the air strike when a zombie is caught by it.
enum Weapon_Type : int {
    Weapon_Type_Garlic = 1,
    Weapon_Type_Strawberry = 2,
    Weapon_Type_Third = 3,
    Weapon_Type_Carrot = 4,
    Weapon_Type_Watermelon = 5,
    Weapon_Type_Pea = 6,
    Weapon_Type_AirStrike = 9,
};
