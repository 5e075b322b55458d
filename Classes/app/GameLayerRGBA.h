#pragma once

#include "app/GameLayerBase.h"

#include "engine/core/CreateHelper.h"

// A GameLayerBase with colour and opacity that cascade to its children like the engine's
// colour-and-opacity layers: setColor/setOpacity set the own and the displayed value; with
// cascading on, the displayed value is own x parent's displayed / 255 and passes on to the children.
// Children added later take the current displayed values.
class GameLayerRGBA : public GameLayerBase {
public:
    static GameLayerRGBA* create() {
        return engine::createWith<GameLayerRGBA>([](GameLayerRGBA& a) { return a.init(); });
    }
    bool init() override;

    void addChild(engine::Node* child) override { GameLayerBase::addChild(child); }
    void addChild(engine::Node* child, int zOrder) override { GameLayerBase::addChild(child, zOrder); }
    void addChild(engine::Node* child, int zOrder, int tag) override;

    // Kept for the interface of colour layers: no effect, always false.
    void setOpacityModifyRGB(bool value) override {}
    bool isOpacityModifyRGB() const override { return false; }
};
