#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/draw/Renderer.h"

// Every setting the game takes from its environment, read here and nowhere else; the engine reads
// no environment of its own and gets what it needs through applyToEngine(). Build-time settings
// live in cmake/Settings.cmake (generated into ZombiesConfig.h); the command line of the desktop
// game overrides what is read here.
//
//   ZOMBIES_SERVER        the game server's base address (see NetSettings for the whole lookup)
//   ZOMBIES_RENDERER      "software", "accelerated" or "gles2": what the renderer's Auto choice means
//   ZOMBIES_SILENT_AUDIO  anything but "" or "0": no audio device, the silent backend
//   ZOMBIES_RESOURCES     the package folder the desktop game reads (else the one beside its program)
//   ZOMBIES_LOG_LEVEL     the lowest level of log line shown: verbose, debug, info (default), warn
//                         or error; the desktop game's --log-level overrides it
//   XDG_DATA_HOME, HOME   where the writable folder "zombies/" lies
class GameSettings {
public:
    static constexpr const char* kDataFolderName = "zombies";
    static constexpr const char* kServerVariable = "ZOMBIES_SERVER";
    static constexpr const char* kRendererVariable = "ZOMBIES_RENDERER";
    static constexpr const char* kSilentAudioVariable = "ZOMBIES_SILENT_AUDIO";
    static constexpr const char* kResourcesVariable = "ZOMBIES_RESOURCES";
    static constexpr const char* kLogLevelVariable = "ZOMBIES_LOG_LEVEL";
    static constexpr const char* kLogLevelNames = "verbose, debug, info, warn or error";
    // What a player needs: what the game is doing at start and in a battle, warnings and errors;
    // the per-file lines of the loaders are debug.
    static constexpr engine::LogLevel kDefaultLogLevel = engine::LogLevel::Info;

    // The server address from the environment; empty when not set.
    static std::string serverFromEnvironment();
    // What the renderer's Auto choice stands for: Auto unless ZOMBIES_RENDERER names a backend.
    static engine::RenderBackend rendererFromEnvironment();
    // True when ZOMBIES_SILENT_AUDIO asks for silence.
    static bool silentAudioFromEnvironment();
    // The package folder from the environment; empty when not set.
    static std::string resourcesFromEnvironment();
    // The level names in order, lowest first ("verbose" ... "error").
    static const std::vector<std::string>& logLevelNames();
    // The level a name stands for; false when `text` names none.
    static bool parseLogLevel(const std::string& text, engine::LogLevel& level);
    // ZOMBIES_LOG_LEVEL's level; kDefaultLogLevel when it is unset or names no level.
    static engine::LogLevel logLevelFromEnvironment();

    // $XDG_DATA_HOME/zombies/, else $HOME/.local/share/zombies/ (HOME from the environment, else
    // from the user database), always with a trailing '/'. Relative values are ignored, as the XDG
    // rules ask. With no home at all: a private folder made for this process (mode 0700, a name
    // nobody can guess), never a fixed folder others could prepare.
    static std::string defaultWritablePath();

    // Hands the environment's choices to the engine: the writable folder, the renderer's Auto
    // choice and silent audio. Call once at start, before the command line's overrides. The log
    // level is the program's to set (its command line may override it before anything logs).
    static void applyToEngine();
};
