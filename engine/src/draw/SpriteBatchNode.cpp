#include "engine/draw/SpriteBatchNode.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return createWith<SpriteBatchNode>(
        [&](SpriteBatchNode& b) { return b.initWithTexture(texture, capacity); });
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    // The capacity only reserves room in the child list and is no upper limit. Zero or a negative
    // number falls back to DEFAULT_CAPACITY.
    mutableChildren().reserve(static_cast<std::size_t>(capacity > 0 ? capacity : DEFAULT_CAPACITY));
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log(LogLevel::Warn, "SpriteBatchNode", "only sprites can join a batch node; the child was not added");
        return;
    }
    // Texture objects are compared, not their pictures: the same image loaded as a second texture
    // is refused. A null child was already refused above, since its cast gives null.
    if (sprite->getTexture() != texture_.get()) {
        log(LogLevel::Warn, "SpriteBatchNode",
            "a sprite on another texture cannot join the batch; create it from the batch's sheet");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::visit() {
    if (!isVisible()) return;
    Renderer* renderer = Renderer::current();
    if (!renderer || !texture_) {
        Node::visit();
        return;
    }
    updateWorldTransform();
    sortAllChildren();
    // The batch node draws nothing itself, so children of every z come in their order.
    const std::vector<Node*>& children = getChildren();
    const bool checkExact = texture_->isAntiAliased();
    const Renderer::PixelExactTest isExact = renderer->pixelExactTest(*texture_);
    Quad* room = nullptr;
    int reserved = 0, written = 0;
    bool exact = true;
    BlendFunc blend;
    auto commit = [&] {
        if (room) renderer->commitQuads(written, exact);
        room = nullptr;
        reserved = written = 0;
        exact = true;
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        if (!child->isVisible()) continue;
        auto* sprite = static_cast<Sprite*>(child);  // addChild takes sprites only
        if (typeid(*child) != typeid(Sprite) || child->getChildrenCount() > 0 ||
            sprite->getTexture() != texture_.get()) {
            commit();
            child->visit();
            continue;
        }
        if (room && (sprite->getBlendFunc() != blend || written == reserved)) commit();
        if (!room) {
            blend = sprite->getBlendFunc();
            reserved = static_cast<int>(children.size() - i);
            room = renderer->reserveQuads(texture_.get(), blend, reserved);
            if (!room) {
                child->visit();  // the renderer takes this one quad by quad
                continue;
            }
        }
        Quad& quad = room[written];
        if (checkExact && exact) {
            if (!sprite->writeWorldQuad(quad, isExact, exact)) continue;
        } else if (!sprite->writeWorldQuad(quad)) {
            continue;
        }
        ++written;
    }
    commit();
}

}  // namespace engine
