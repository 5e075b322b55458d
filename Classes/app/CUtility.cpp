/*
 * Walks a node's parent links, either to reach the root or to multiply scales, and reads the wall
 * clock.
 */
#include "app/CUtility.h"

#include "engine/core/Clock.h"
#include "engine/core/Node.h"

// A node without a parent is its own top.
void CUtility::AddInTop(engine::Node* node, engine::Node* child) {
    if (node == nullptr || child == nullptr) return;
    engine::Node* top = node;
    while (top->getParent() != nullptr) top = top->getParent();
    top->addChild(child);
}

// Null gives 1; a node at 0.5 under a parent at 2 gives 1.
float CUtility::getParentScaleX(const engine::Node* node) {
    float scale = 1.0f;
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) scale *= n->getScaleX();
    return scale;
}

float CUtility::getParentScaleY(const engine::Node* node) {
    float scale = 1.0f;
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) scale *= n->getScaleY();
    return scale;
}

int64_t CUtility::getMSTime() {
    return engine::Clock::wallMillis();
}
