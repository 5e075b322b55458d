#pragma once

#include <vector>

#include "data/ConfigRecords.h"
#include "zombie/DeadProTables.h"

// The shipped numbers the economy depends on: the kill-odds tables, the zombie, weapon, bullet and
// level tables, and the apple bomb's blast range (setting 31).
struct EconomyData {
    DeadProTables odds;
    std::vector<ZombieConfigInfo> zombies;
    std::vector<WeaponBullet> weapons;
    std::vector<BulletConfig> bullets;
    std::vector<UnlockConfig> levels;
    float appleRange = 0;
};
