#include "engine/draw/ClippingRectNode.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create() {
    return createWith<ClippingRectNode>([](ClippingRectNode& n) { return n.init(); });
}

ClippingRectNode* ClippingRectNode::create(const Rect& region) {
    ClippingRectNode* node = create();
    if (node) node->setClippingRegion(region);
    return node;
}

void ClippingRectNode::visit() {
    Renderer* renderer = Renderer::current();
    if (!isVisible() || !enabled_ || !renderer) {
        Node::visit();
        return;
    }
    // The world transform is only stored by visit(): compute it here to place the clip.
    const Rect world = nodeToWorldTransform().apply(region_);
    renderer->pushClipRect(world);
    Node::visit();
    renderer->popClipRect();
}

}  // namespace engine
