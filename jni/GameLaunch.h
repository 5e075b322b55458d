#pragma once

// The launch of the game inside a host that owns the drawing surface: the game's one boot sequence
// (GameBoot) with the Android host's options.
class GameLaunch {
public:
    static bool isLaunched();
    // First surface: runs the boot sequence for a frame of that size.
    static void launch(int frameWidth, int frameHeight);
    // A later surface: "event_come_to_foreground" is posted.
    static void surfaceRecreated();
};
