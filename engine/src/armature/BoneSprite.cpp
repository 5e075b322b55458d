#include "BoneSprite.h"

#include "engine/core/CreateHelper.h"
#include "engine/draw/Renderer.h"

namespace engine {

BoneSprite* BoneSprite::create() {
    return createWith<BoneSprite>([&](BoneSprite& sprite) { return sprite.init(); });
}

void BoneSprite::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const AffineTransform full = boneTransform_.then(getWorldTransform());
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // Works on a copy, so quad_ stays in sprite space and transforms do not pile up from frame to
    // frame.
    Quad q = quad_;
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->position = full.apply(v->position);
        v->color = color;
    }
    renderer->drawQuad(texture_.get(), q, blendFunc_);
}

}  // namespace engine
