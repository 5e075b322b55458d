#include "jni/GameLaunch.h"

#include <memory>

#include "client/GameBoot.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/Renderer.h"

namespace {
// Draws into the GL context of the host's surface.
std::unique_ptr<engine::Renderer> g_renderer;

void attachRenderer(int frameWidth, int frameHeight) {
    g_renderer = engine::Renderer::createForCurrentGlContext(frameWidth, frameHeight);
    if (!g_renderer) {
        engine::log(engine::LogLevel::Warn, "GameLaunch",
                    "no GL context on the surface: nothing is drawn until the next one");
        return;
    }
    auto* director = engine::Director::getInstance();
    director->setFrameRenderer(g_renderer.get());
    director->setFrameSize(g_renderer->getFrameSizeInPixels());
}
}  // namespace

bool GameLaunch::isLaunched() {
    return GameBoot::isLaunched();
}

void GameLaunch::launch(int frameWidth, int frameHeight) {
    // The renderer first: the loading scene uploads its pictures as it is built.
    attachRenderer(frameWidth, frameHeight);
    GameBootOptions options;
    options.frameWidth = frameWidth;
    options.frameHeight = frameHeight;
    options.channel = "android";
    // The entry installed the Android host bridge when the library was loaded.
    options.installDesktopHost = false;
    GameBoot::launch(options);
}

void GameLaunch::surfaceRecreated(int frameWidth, int frameHeight) {
    // Everything uploaded went with the old context: the renderer rebuilds its shaders and
    // buffers, forgets its GL state and uploads the textures again from the kept pixels.
    if (g_renderer) {
        g_renderer->contextRecreated(frameWidth, frameHeight);
        engine::Director::getInstance()->setFrameSize(g_renderer->getFrameSizeInPixels());
    } else {
        attachRenderer(frameWidth, frameHeight);
    }
    GameBoot::surfaceRecreated();
}
