#pragma once

#include <string>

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
//   XDG_DATA_HOME, HOME   where the writable folder "zombies/" lies
class GameSettings {
public:
    static constexpr const char* kDataFolderName = "zombies";
    static constexpr const char* kServerVariable = "ZOMBIES_SERVER";
    static constexpr const char* kRendererVariable = "ZOMBIES_RENDERER";
    static constexpr const char* kSilentAudioVariable = "ZOMBIES_SILENT_AUDIO";
    static constexpr const char* kResourcesVariable = "ZOMBIES_RESOURCES";

    // The server address from the environment; empty when not set.
    static std::string serverFromEnvironment();
    // What the renderer's Auto choice stands for: Auto unless ZOMBIES_RENDERER names a backend.
    static engine::RenderBackend rendererFromEnvironment();
    // True when ZOMBIES_SILENT_AUDIO asks for silence.
    static bool silentAudioFromEnvironment();
    // The package folder from the environment; empty when not set.
    static std::string resourcesFromEnvironment();
    // $XDG_DATA_HOME/zombies/, else $HOME/.local/share/zombies/, else zombies/ in the system's
    // temporary folder; always with a trailing '/'.
    static std::string defaultWritablePath();

    // Hands the environment's choices to the engine: the writable folder, the renderer's Auto
    // choice and silent audio. Call once at start, before the command line's overrides.
    static void applyToEngine();
};
