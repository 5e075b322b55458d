#include "jni/GameLaunch.h"

#include "app/client/GameBoot.h"

bool GameLaunch::isLaunched() {
    return GameBoot::isLaunched();
}

void GameLaunch::launch(int frameWidth, int frameHeight) {
    GameBootOptions options;
    options.frameWidth = frameWidth;
    options.frameHeight = frameHeight;
    options.channel = "android";
    // The entry installed the Android host bridge when the library was loaded.
    options.installDesktopHost = false;
    GameBoot::launch(options);
}

void GameLaunch::surfaceRecreated() {
    GameBoot::surfaceRecreated();
}
