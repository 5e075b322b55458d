#include "engine/draw/Scale9Sprite.h"

#include <algorithm>

#include "FrameMapping.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    Rect r = rect;
    // An empty rectangle stands for the whole texture.
    if (r.size.width <= 0 || r.size.height <= 0) {
        const Size s = texture->getContentSize();
        r = Rect(0, 0, s.width, s.height);
    }
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, r), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log(LogLevel::Warn, "Scale9Sprite",
            "no sprite frame named \"%s\": load the sheet that holds it first", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // Later methods use frame_ without checking it, so a missing frame or texture has to fail
    // here.
    if (!frame || !frame->getTexture() || !Node::init()) return false;
    frame_ = frame;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Needs frame_ already set, because the default insets come from its size.
    setCapInsets(capInsets);
    setContentSize(frame->getRect().size);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    const Size original = frame_->getRect().size;
    // Without usable insets the picture is cut into thirds: 90 x 60 gives a middle cell at (30,
    // 20) of 30 x 20.
    if (insets.size.width <= 0 || insets.size.height <= 0)
        capInsets_ = Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    else
        capInsets_ = insets;
}

void Scale9Sprite::draw() {
    Renderer* renderer = Renderer::current();
    const Size size = getContentSize();
    if (!renderer || size.width <= 0 || size.height <= 0) return;
    const Size original = frame_->getRect().size;
    // Columns and rows in the picture (top-left origin) and in the node (bottom-left origin).
    const float srcX[4] = {0, capInsets_.getMinX(), capInsets_.getMaxX(), original.width};
    const float srcY[4] = {0, capInsets_.getMinY(), capInsets_.getMaxY(), original.height};
    const float left = capInsets_.getMinX(), right = original.width - capInsets_.getMaxX();
    const float top = capInsets_.getMinY(), bottom = original.height - capInsets_.getMaxY();
    // When the node is smaller than its caps, the caps shrink in proportion.
    const float sx = std::min(1.0f, size.width / std::max(left + right, 0.0001f));
    // The lower bound avoids dividing by zero when there are no caps. With caps of 30 and 30 in a
    // node 30 high, sy is 0.5: each cap becomes 15 and the middle row vanishes.
    const float sy = std::min(1.0f, size.height / std::max(top + bottom, 0.0001f));
    const float dstX[4] = {0, left * sx, size.width - right * sx, size.width};
    // Runs downwards from the node's top, so that index 0 is the top edge here as it is in srcY.
    const float dstY[4] = {size.height, size.height - top * sy, bottom * sy, 0};  // by picture row

    const AffineTransform& world = getWorldTransform();
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells without area in the node or in the picture are left out, for example the
            // middle ones when the caps take all the room.
            if (dstX[col + 1] - dstX[col] <= 0 || dstY[row] - dstY[row + 1] <= 0) continue;
            if (srcX[col + 1] - srcX[col] <= 0 || srcY[row + 1] - srcY[row] <= 0) continue;
            Quad q;
            // The corners go through the world transform one by one, so a rotated or skewed node
            // keeps its shape.
            q.tl = {world.apply(Vec2(dstX[col], dstY[row])), color,
                    detail::frameTexCoord(*frame_, srcX[col], srcY[row])};
            q.tr = {world.apply(Vec2(dstX[col + 1], dstY[row])), color,
                    detail::frameTexCoord(*frame_, srcX[col + 1], srcY[row])};
            q.bl = {world.apply(Vec2(dstX[col], dstY[row + 1])), color,
                    detail::frameTexCoord(*frame_, srcX[col], srcY[row + 1])};
            q.br = {world.apply(Vec2(dstX[col + 1], dstY[row + 1])), color,
                    detail::frameTexCoord(*frame_, srcX[col + 1], srcY[row + 1])};
            renderer->drawQuad(frame_->getTexture(), q, blendFunc_);
        }
    }
}

}  // namespace engine
