// Armature files (.ExportJson): the loader's JSON reading and checks; an armature that loads is
// then built, and every animation of it played through and posed at its ends.

#include <memory>

#include "FuzzSupport.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/draw/Renderer.h"

namespace {

// The renderer is created once in LLVMFuzzerInitialize and reused for each input.
std::unique_ptr<engine::Renderer>& renderer() {
    static std::unique_ptr<engine::Renderer> r;
    return r;
}

void playEverything(const engine::ArmatureData& data) {
    // The armature is looked up by name, so its data must already be registered with the manager.
    engine::Armature* armature = engine::Armature::create(data.name);
    if (!armature) return;
    engine::ArmatureAnimation* animation = armature->getAnimation();
    // Capped at four so that an input with many movements cannot make one run very long.
    const int count = std::min<int>(animation->getMovementCount(), 4);
    for (int i = 0; i < count; ++i) {
        animation->playByIndex(i, i % 2);
        // Four steps of 0.35 advance the animation by 1.4 in all.
        for (int step = 0; step < 4; ++step) animation->advance(0.35f);
        // Positions far below and far above the normal range come first, then an ordinary one,
        // which is the pose drawn.
        animation->gotoAndPause(-1.0f);
        animation->gotoAndPause(1e9f);
        animation->gotoAndPause(0.5f);
        renderer()->beginFrame();
        armature->visit();
        renderer()->endFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    engine::Director::getInstance()->setDesignResolutionSize(32, 32);
    renderer() = engine::Renderer::createOffscreen(32, 32, engine::RenderBackend::Software);
    return renderer() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto parsed =
        engine::ArmatureDataManager::parse(fuzzsupport::text(data, size), "anim/fuzz.ExportJson", error);
    if (!parsed) {
        if (error.empty()) __builtin_trap();  // a refused file says why
        return 0;
    }
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    manager->addArmatureData(parsed);
    playEverything(*parsed);
    // Pooled objects go before the manager, so those built from its data are not released after
    // it.
    fuzzsupport::drainPool();
    // The next input starts with a new manager and cannot find this one's armatures.
    engine::ArmatureDataManager::destroyInstance();
    return 0;
}
