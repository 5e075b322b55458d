/*
 * Starts the demo in dependent steps: the asset folder is created and put on the search path, the
 * pictures are written and loaded into the frame cache, and only then is the layer built and its
 * scene run. A failure on the way returns false before any scene runs. The scripted input is
 * separate and depends only on the frame number, so a run can be repeated exactly.
 */
#include "DemoApplication.h"

#include <cmath>

#include "DemoArt.h"
#include "DemoLayer.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/SpriteFrameCache.h"

using namespace engine;

DemoApplication::DemoApplication(std::string assetFolder) : assetFolder_(std::move(assetFolder)) {}

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // DemoLayer places its nodes by fixed coordinates for this size, so both must change together.
    director->setDesignResolutionSize(1024, 768);
    director->setAnimationInterval(1.0 / 60.0);
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(assetFolder_);
    files->addSearchPath(assetFolder_, /*front=*/true);
    // The order matters: the property list can be loaded only after writeAll has produced it, and
    // the short circuit skips loading when writing failed.
    if (!DemoArt::writeAll(assetFolder_) ||
        !SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo-sheet.plist")) {
        log(LogLevel::Error, "EngineDemo", "cannot prepare the demo pictures in %s", assetFolder_.c_str());
        return false;
    }
    DemoLayer* layer = DemoLayer::create();
    if (!layer) return false;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

void DemoApplication::scriptedInput(std::uint64_t frame) {
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    if (frame == 30) touches->touchBegan(1, Vec2(560, 360));
    if (frame == 34) touches->touchEnded(1, Vec2(560, 360));
    // A figure-of-eight stroke across the paint canvas.
    constexpr std::uint64_t strokeStart = 60, strokeEnd = 180;
    if (frame >= strokeStart && frame <= strokeEnd) {
        // One full turn over 120 frames around (840, 330), the middle of the paint canvas. At
        // frame 90, t is a quarter turn and the point is (960, 330). The swings of 120 and 80 keep
        // the stroke inside the canvas.
        const float t = static_cast<float>(frame - strokeStart) / (strokeEnd - strokeStart) * 6.2831853f;
        const Vec2 p(840 + std::sin(t) * 120, 330 + std::sin(t * 2) * 80);
        if (frame == strokeStart)
            touches->touchBegan(2, p);
        else if (frame == strokeEnd)
            touches->touchEnded(2, p);
        else
            touches->touchMoved(2, p);
    }
    if (frame > 200 && frame % 90 == 0) {
        // The remainders scatter taps repeatably over x 150 to 849 and y 420 to 619. Frame 270,
        // the first to qualify, taps at (340, 530).
        const Vec2 tap(150.0f + static_cast<float>((frame * 37) % 700),
                       420.0f + static_cast<float>((frame * 53) % 200));
        touches->touchBegan(3, tap);
        touches->touchEnded(3, tap);
    }
}
