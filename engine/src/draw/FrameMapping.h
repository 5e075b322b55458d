#pragma once
// Texture coordinates of points inside a sprite frame, for nodes that cut frames into pieces
// (nine-slice sprites, progress bars).

#include "engine/core/Director.h"
#include "engine/core/Types.h"
#include "engine/draw/SpriteFrame.h"

namespace engine::detail {

/// The texture coordinate of the point (x, y) of `frame`'s logical picture, in points from its
/// top-left corner. Frames stored turned (90 degrees clockwise) are mapped back.
inline Vec2 frameTexCoord(const SpriteFrame& frame, float x, float y) {
    const Texture2D* texture = frame.getTexture();
    const float f = Director::getInstance()->getContentScaleFactor();
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    const Rect& r = frame.getRect();
    if (frame.isRotated()) return Vec2((r.origin.x + (r.size.height - y)) * f / w, (r.origin.y + x) * f / h);
    return Vec2((r.origin.x + x) * f / w, (r.origin.y + y) * f / h);
}

}  // namespace engine::detail
