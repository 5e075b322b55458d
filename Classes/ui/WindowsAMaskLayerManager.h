#pragma once

#include "engine/core/RefPtr.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Holds at most one full-screen dark mask over the running scene's main layer (the scene root's
// child with tag 0), for windows opened over the battle.
class WindowsAMaskLayerManager {
public:
    static WindowsAMaskLayerManager* getInstance();

    // Replaces any previous mask. `layer` names the window the mask serves (for the log); the mask
    // goes on the main layer at `z` with `tag`. False (logged) when the scene has no such layer.
    bool addMaskLayer(engine::Node* layer, int z, int tag);
    void removeMaskLayer();
    engine::Sprite* getMask() const { return mask_.get(); }

private:
    WindowsAMaskLayerManager() = default;
    engine::RefPtr<engine::Sprite> mask_;
};
