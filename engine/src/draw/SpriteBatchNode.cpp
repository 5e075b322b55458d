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
    return detail::createWith<SpriteBatchNode>(
        [&](SpriteBatchNode& b) { return b.initWithTexture(texture, capacity); });
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    mutableChildren().reserve(static_cast<std::size_t>(capacity > 0 ? capacity : DEFAULT_CAPACITY));
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log(LogLevel::Warn, "SpriteBatchNode", "only sprites can join a batch node; the child was not added");
        return;
    }
    if (sprite->getTexture() != texture_.get()) {
        log(LogLevel::Warn, "SpriteBatchNode",
            "a sprite on another texture cannot join the batch; create it from the batch's sheet");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
