/*
 * Keeps one process-wide pointer to the state object, set by install() or, failing that, by the
 * first getInstance().
 */
#include "app/ClientState.h"

#include "app/GameLayerBase.h"
#include "app/UITouchDispatcher.h"
#include "engine/core/Log.h"

namespace {
ClientState* g_installed = nullptr;
}

ClientState* ClientState::getInstance() {
    if (g_installed) return g_installed;
    // The fallback becomes the installed object too, so installed() is no longer null afterwards.
    // A later install() swaps the pointer and carries no fields over.
    static ClientState fallback;
    g_installed = &fallback;
    return g_installed;
}

void ClientState::install(ClientState* state) {
    g_installed = state;
}

ClientState* ClientState::installed() {
    return g_installed;
}

void ClientState::StartSceneWithState(int state) {
    engine::log(engine::LogLevel::Warn, "Client",
                "scene state %d asked for before the controller exists; call Client::getInstance() first",
                state);
    sceneState = state;
}

void ClientState::setClientMainLayer(GameLayerBase* layer) {
    if (!layer) return;
    mainLayer = layer;
    UITouchDispatcher::getInstance()->AddDelegate(layer);
}
