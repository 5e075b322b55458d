#pragma once

// The launch of the game inside a host that owns the drawing surface: the game's one boot sequence
// (GameBoot) with the Android host's options, drawn through the GLES2 renderer into the GL context
// the host made current.
class GameLaunch {
public:
    static bool isLaunched();
    // First surface: creates the renderer for its context, then runs the boot sequence for a frame
    // of that size.
    static void launch(int frameWidth, int frameHeight);
    // A later surface (a new GL context): the renderer restores its shaders and textures, then
    // "event_come_to_foreground" is posted.
    static void surfaceRecreated(int frameWidth, int frameHeight);
};
