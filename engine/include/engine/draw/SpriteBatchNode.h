#pragma once
// A parent for many sprites of one texture. The renderer already batches consecutive quads of one
// texture and blend function into one draw call; the batch node keeps its children on its texture
// (children with another texture are refused with a log line) so that they stay one batch, and
// draws them itself: each sprite writes its world quad straight into the frame's vertex buffer
// (Renderer::reserveQuads). Sprites with children of their own, of a derived class or moved to
// another texture are visited as usual, in their place.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr int DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* create(const std::string& file, int capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = DEFAULT_CAPACITY);
    bool initWithTexture(Texture2D* texture, int capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

    using Node::addChild;
    /// Accepts only sprites on the batch's texture.
    void addChild(Node* child, int zOrder, int tag) override;
    void visit() override;

private:
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
