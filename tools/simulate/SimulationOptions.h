#pragma once

#include <string>

// How the bot aims: at the nearest zombie, the one paying most, any one at random, or like the
// skilled player (richest, and it takes every skill and reward game the battle offers).
enum class AimPolicy { Nearest, Richest, Random, Skills };

// One simulation: `shots` paid shots spread over `runs` independent players (each a fresh save
// file), played by `jobs` worker processes. The figures depend on the seed and the runs, never on
// the number of jobs.
struct SimulationOptions {
    long long shots = 100000;
    int runs = 8;
    int jobs = 0;  // 0: every core
    int scene = 1;
    int level = 1;
    unsigned coins = 2000;
    AimPolicy aim = AimPolicy::Nearest;
    std::string weapon = "max";  // "max", "min" or a weapon cost
    std::string mani = "1";      // "1", "max" or a multiplier
    long seed = 1;
    float shotsPerSecond = 4.0f;  // how fast the bot taps
    std::string resources;        // the built package folder
    bool progress = false;
    bool returning = false;  // a player past the once-per-installation new-user bonus
    bool away = false;       // with returning: back after hours away, so the offline bonus runs

    static const char* aimName(AimPolicy aim);
    static bool parseAim(const std::string& text, AimPolicy& aim);
};
