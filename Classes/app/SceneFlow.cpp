#include "app/SceneFlow.h"

#include "app/GameLayerBase.h"
#include "app/UITouchDispatcher.h"
#include "engine/core/Log.h"

void SceneFlow::StartSceneWithState(int state) {
    if (switcher_) {
        switcher_(state);
        return;
    }
    engine::log(engine::LogLevel::Warn, "Client",
                "scene state %d asked for before the controller exists; call Client::getInstance() first",
                state);
    sceneState = state;
}

void SceneFlow::setClientMainLayer(GameLayerBase* layer) {
    if (!layer) return;
    mainLayer = layer;
    UITouchDispatcher::getInstance()->AddDelegate(layer);
}

void SceneFlow::reset() {
    Switcher switcher = std::move(switcher_);
    *this = SceneFlow();
    switcher_ = std::move(switcher);
}
