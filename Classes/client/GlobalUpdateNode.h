#pragma once

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

// The controller's per-frame node. It is never added to a scene: it marks itself running so that
// the scheduler keeps calling its update through every scene switch. Each frame it counts the
// running time (gfOnlineTime), sends the activation report once after gfActivateGameTime (180 s)
// when the server said the game is not activated yet, and lets the analytics queue pass one packet
// on to the host every 0.2 s.
class GlobalUpdateNode : public engine::Node {
public:
    static GlobalUpdateNode* create() {
        return engine::createWith<GlobalUpdateNode>([](GlobalUpdateNode& node) { return node.init(); });
    }

    GlobalUpdateNode();
    // Starts the per-frame update.
    void beginUpdate();
    void update(float dt) override;
};
