#pragma once

#include <string>

#include "app/GameSettings.h"

// Where the game server lives. The base address is looked up once at start, in this order:
// the --server command-line value, the ZOMBIES_SERVER environment variable, the settings file
// "server.cfg" in the writable folder (a line "server = URL"; '#' starts a comment), and last the
// build's default (zombies::config::kDefaultServer). The address always ends with '/'.
// The desktop main runs `ClientNet::setServerAddress(NetSettings::resolve(option))` once at start,
// which also points the server managers that already exist at it.
class NetSettings {
public:
    static constexpr const char* kSettingsFile = "server.cfg";
    static constexpr const char* kEnvironmentVariable = GameSettings::kServerVariable;

    // Runs the lookup above (an empty `commandLine` means the option was not given), stores the
    // result as the current address and returns it.
    static std::string resolve(const std::string& commandLine = {});
    // The value of "server" in a settings text; empty when it names none.
    static std::string parseSettingsText(const std::string& text);
    // Adds the trailing '/' (empty stays empty).
    static std::string normalise(std::string url);

    // The current base address (the default until resolve or setServerAddress ran).
    static const std::string& getServerAddress();
    static void setServerAddress(const std::string& url);
};
