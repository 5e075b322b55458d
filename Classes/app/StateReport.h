#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// Where a subsystem adds its part to the desktop game's state report (the `zombies` dump and its
// state hash), so the automation reads the battle without depending on the battle's classes.
//
//   // in the battle layer's onEnter, and StateReport::removeSection("battle") in its onExit:
//   StateReport::setSection("battle", [this](nlohmann::json& out) {
//       out["weaponCost"] = ...; out["zombies"] = ...;   // what docs/automation.md lists
//   });
//   StateReport::setHashPart("battle.waves", [this](nlohmann::json& out) { out["timer"] = ...; });
//
// A section shows in the dump under its name and is covered by the hash; a hash part is covered
// by the hash only (state that decides the game's future without being worth showing). Writers run
// on the main thread, only while the report is built. Main thread only.
class StateReport {
public:
    using Writer = std::function<void(nlohmann::json& out)>;

    // Replaces the section of that name (an empty writer removes it).
    static void setSection(const std::string& name, Writer writer);
    static void removeSection(const std::string& name) { setSection(name, nullptr); }
    static void setHashPart(const std::string& name, Writer writer);
    static void removeHashPart(const std::string& name) { setHashPart(name, nullptr); }

    // Adds every section to `dump`, one member each.
    static void writeSections(nlohmann::json& dump);
    // Adds every section and hash part to `material`, one member each.
    static void writeHashMaterial(nlohmann::json& material);
    // Forgets every writer (tests).
    static void clear();
};
