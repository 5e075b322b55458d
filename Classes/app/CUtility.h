#pragma once

#include <cstdint>

namespace engine {
class Node;
}

// Node helpers of the table views.
class CUtility {
public:
    // Adds `child` to the topmost ancestor of `node` (the scene, when the node is in one).
    static void AddInTop(engine::Node* node, engine::Node* child);
    // The node's own x (y) scale times those of all its ancestors.
    static float getParentScaleX(const engine::Node* node);
    static float getParentScaleY(const engine::Node* node);
    // Wall-clock time of day in milliseconds since the epoch.
    static int64_t getMSTime();
};
