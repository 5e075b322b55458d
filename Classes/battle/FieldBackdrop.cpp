#include "battle/FieldBackdrop.h"

#include "app/FitScene.h"
#include "engine/core/Types.h"
#include "engine/draw/Sprite.h"

namespace {
engine::Sprite* placed(engine::Node* parent, const std::string& picture, int z, const engine::Vec2& centre,
                       bool flipX, bool flipY) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite == nullptr) return nullptr;
    const engine::Size own = sprite->getContentSize();
    const engine::Rect field = FitScene::instance()->getFieldRect();
    if (own.width > 0 && own.height > 0) {
        sprite->setScaleX(field.size.width / own.width);
        sprite->setScaleY(field.size.height / own.height);
    }
    sprite->setPosition(centre);
    sprite->setFlipX(flipX);
    sprite->setFlipY(flipY);
    parent->addChild(sprite, z);
    return sprite;
}
}  // namespace

engine::Sprite* FieldBackdrop::add(engine::Node* parent, const std::string& picture, int z) {
    if (parent == nullptr) return nullptr;
    const engine::Rect field = FitScene::instance()->getFieldRect();
    const engine::Vec2 centre(field.getMidX(), field.getMidY());
    engine::Sprite* main = placed(parent, picture, z, centre, false, false);
    if (main == nullptr) return nullptr;
    // The fitting leaves margins on one axis only; each side's copy is mirrored at the field's edge.
    struct Side {
        bool needed;
        engine::Vec2 offset;
        bool flipX, flipY;
    };
    const Side sides[] = {
        {field.origin.x > 0.5f, engine::Vec2(-field.size.width, 0), true, false},
        {field.origin.x > 0.5f, engine::Vec2(field.size.width, 0), true, false},
        {field.origin.y > 0.5f, engine::Vec2(0, -field.size.height), false, true},
        {field.origin.y > 0.5f, engine::Vec2(0, field.size.height), false, true},
    };
    for (const Side& side : sides) {
        if (!side.needed) continue;
        placed(parent, picture, z, centre + side.offset, side.flipX, side.flipY);
    }
    return main;
}
