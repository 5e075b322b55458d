#pragma once

#include <map>
#include <vector>

#include "data/ConfigRecords.h"
#include "zombie/DeadProTables.h"

// How the bullets of one pattern fare in the battle: the share that bursts on a zombie (spread
// bullets fly past their target) and the kill draws a burst makes, one per zombie standing in its
// blast (below 1 when bursts high on a tall zombie leave its feet outside the blast).
// The pay factor is what those draws pay in the battle against the table's draw on the touched
// type: every zombie in a blast draws with the touched zombie's odds but pays its own value (a
// cheap, likely kill beside a dear one pays more), big bosses take shots and pay nothing for a
// bullet's catch, and prize zombies pay prizes. Measured by the simulation.
struct PatternHits {
    float hitShare = 1.0f;
    float drawsPerHit = 1.0f;
    float payFactor = 1.0f;
};

// The shipped numbers the economy depends on: the kill-odds tables, the zombie, weapon, bullet and
// level tables, and the apple bomb's blast range (setting 31).
struct EconomyData {
    DeadProTables odds;
    std::vector<ZombieConfigInfo> zombies;
    std::vector<WeaponBullet> weapons;
    std::vector<BulletConfig> bullets;
    std::vector<UnlockConfig> levels;
    float appleRange = 0;
    // By bullet pattern; a pattern without an entry counts every bullet as hitting and takes the
    // blast's extra zombies from the intended crowd density.
    std::map<int, PatternHits> hits;
    // By the lowest level of a level range, what the battle's crowd makes of that range's draws
    // against the range the hits were measured at: the less a shot kills, the fuller the field
    // and the more zombies each bullet meets. A range without an entry takes the one below it.
    std::map<int, float> crowd;
};
