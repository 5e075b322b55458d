#pragma once

#include <string>

// The desktop game's way into the game's one boot sequence, its lifecycle and its exit. Every call
// the automation makes into the controller goes through here, so the controller stays the only one.
struct BootSettings {
    std::string packageFolder;  // the built resources
    std::string dataFolder;     // the writable folder; empty: the engine's default
    std::string server;         // --server; empty: the settings' lookup
    bool offline = false;
    int frameWidth = 1024;
    int frameHeight = 768;
    bool gallery = false;
};

class GameBoot {
public:
    // The launch: engine settings, resource key, host, controller, first scene. False (with a log
    // line) when the game cannot start.
    static bool launch(const BootSettings& settings);
    // The application went to the background / came back.
    static void enterBackground();
    static void enterForeground();
    // Process exit: the singletons go in their order, so the save, the statistics and the
    // kill-odds state are written. Safe to call when launch failed or never ran.
    static void shutdown();

    // The package folder the game reads: $ZOMBIES_RESOURCES, else "Resources" beside the program's
    // folder (build/<preset>/bin/zombies reads build/<preset>/Resources). Empty with `error` set
    // when it is not a readable package.
    static std::string findPackage(const std::string& programPath, std::string& error);
};
