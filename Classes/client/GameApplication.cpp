#include "client/GameApplication.h"

bool GameApplication::applicationDidFinishLaunching() {
    options_.frameWidth = getOptions().frameWidth;
    options_.frameHeight = getOptions().frameHeight;
    return GameBoot::launch(options_);
}

int GameApplication::runGame(const engine::RunOptions& run) {
    const int status = this->run(run);
    GameBoot::shutdown();
    return status != 0 ? status : GameBoot::exitStatus();
}
