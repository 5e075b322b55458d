#pragma once
// A node whose children are drawn only inside a rectangle of its own space (scroll views).
// Rotation is not supported: the clip is the world-space bounding box of the rectangle.

#include "engine/core/Node.h"

namespace engine {

class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create();
    static ClippingRectNode* create(const Rect& region);

    /// The visible region in this node's space.
    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit() override;

private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace engine
