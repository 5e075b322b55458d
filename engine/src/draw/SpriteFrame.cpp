#include "engine/draw/SpriteFrame.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // A plain rectangle counts as untrimmed: not turned, no offset, and an original size equal to
    // the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createWith<SpriteFrame>(
        [&](SpriteFrame& f) { return f.initWithTexture(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    // The check comes before any assignment, so a failed call leaves the frame's fields as they
    // were. The rectangle isn't compared with the texture's bounds here.
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Rect SpriteFrame::getRectInPixels() const {
    const float f = Director::getInstance()->getContentScaleFactor();
    // With a content scale factor of 2, a rectangle at 10, 20 of 30 x 40 points becomes 20, 40 of
    // 60 x 80 pixels.
    return Rect(rect_.origin.x * f, rect_.origin.y * f, rect_.size.width * f, rect_.size.height * f);
}

SpriteFrame* SpriteFrame::clone() const {
    // The copy refers to the same texture; no pixels are duplicated.
    return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace engine
