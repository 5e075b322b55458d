#pragma once

// The launch of the game inside a host that owns the drawing surface.
class GameLaunch {
public:
    static bool isLaunched();
    // First surface: fits the 1024 x 768 design to the frame, sets the frame interval, installs the
    // resource key and starts the analytics queue and the host utilities.
    static void launch(int frameWidth, int frameHeight);
    // A later surface: "event_come_to_foreground" is posted.
    static void surfaceRecreated();
};
