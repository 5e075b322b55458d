/*
 * Starts the layer with both cascades off and, whenever one is switched on, brings a newly
 * attached child to the layer's current displayed colour or opacity.
 */
#include "app/GameLayerRGBA.h"

bool GameLayerRGBA::init() {
    if (!GameLayerBase::init()) return false;
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    return true;
}

void GameLayerRGBA::addChild(engine::Node* child, int zOrder, int tag) {
    if (child == nullptr) return;
    GameLayerBase::addChild(child, zOrder, tag);
    if (isCascadeColorEnabled()) child->updateDisplayedColor(getDisplayedColor());
    if (isCascadeOpacityEnabled()) child->updateDisplayedOpacity(getDisplayedOpacity());
}
