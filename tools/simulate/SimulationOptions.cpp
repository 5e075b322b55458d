/*
 * Turns aim policies into their names and back; parsing compares against aimName, so both
 * directions share one set of names.
 */
#include "simulate/SimulationOptions.h"

const char* SimulationOptions::aimName(AimPolicy aim) {
    switch (aim) {
        case AimPolicy::Nearest:
            return "nearest";
        case AimPolicy::Richest:
            return "richest";
        case AimPolicy::Random:
            return "random";
        case AimPolicy::Skills:
            return "skills";
    }
    return "nearest";
}

bool SimulationOptions::parseAim(const std::string& text, AimPolicy& aim) {
    // A new policy must join this list too, or its name will not parse.
    for (AimPolicy a : {AimPolicy::Nearest, AimPolicy::Richest, AimPolicy::Random, AimPolicy::Skills}) {
        if (text == aimName(a)) {
            aim = a;
            return true;
        }
    }
    return false;
}
