#include "engine/core/Scene.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"

namespace engine {

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

Scene* Scene::create() {
    return createWith<Scene>([](Scene& scene) { return scene.init(); });
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

}  // namespace engine
