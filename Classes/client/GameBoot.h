#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Clock;
}

// What a host tells the boot sequence. Every field has a default that a plain start uses.
struct GameBootOptions {
    // The drawing surface in pixels; the design is fitted to it.
    int frameWidth = 1024;
    int frameHeight = 768;
    // The writable folder (save file, user defaults, downloads, analytics log); empty keeps the
    // engine's ($XDG_DATA_HOME/zombies).
    std::string writableFolder;
    // Where the package lies (search paths, first wins); empty keeps the engine's search paths.
    std::vector<std::string> resourceFolders;
    // The game server; empty resolves ZOMBIES_SERVER, then "server.cfg" in the writable folder,
    // then the build's default.
    std::string serverAddress;
    // No network at all: the host reports none, so loading ends on the local work alone.
    bool offline = false;
    // The analytics channel of the host.
    std::string channel = "desktop";
    // Installs the desktop host bridge (device values from the operating system). The Android entry
    // installs its own bridge before launching and leaves this false.
    bool installDesktopHost = true;
    // A clock to read instead of the system's (tests, --time-offset runs); not owned.
    const engine::Clock* clock = nullptr;
    // Seeds the game's random generators; runs once the controller exists, before the first scene
    // is built (reproducible runs).
    std::function<void()> seedHook;
};

// The one boot sequence of the game, shared by the Android entry (jni/) and the desktop game
// (app/zombies): the launch hook, the lifecycle calls and the orderly exit.
//
// A host calls launch() once its drawing surface exists (the engine's director is ready), then
// forwards the application's background and foreground notifications, and calls shutdown() when
// its run loop has ended. Main thread only.
class GameBoot {
public:
    // The launch hook: fits the design to the frame, sets the 1/60 s frame interval, installs the
    // resource key, starts the analytics queue, starts the controller and shows the loading scene.
    // False (with one log line naming the file) when the package itself cannot be read: the host
    // then ends with status 1.
    static bool launch(const GameBootOptions& options);
    static bool isLaunched();

    // The application went to the background: animation and music stop, the controller saves.
    static void enterBackground();
    // The application came back: animation restarts, the controller restores, the music resumes
    // as the running scene wants it.
    static void enterForeground();
    // A host surface re-created after the background: listeners hear "event_come_to_foreground".
    static void surfaceRecreated();

    // Process exit: the kill-odds state, the statistics and the save file are written and their
    // singletons destroyed (in that order, each reading the ones after it), then the user
    // defaults are flushed and the network client stopped. Safe to call twice.
    static void shutdown();

    // 0, or 1 once launching failed; the line that said why.
    static int exitStatus();
    static const std::string& failure();
};
