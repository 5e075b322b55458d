#include "engine/draw/Sprite.h"

#include <utility>

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return createWith<Sprite>([](Sprite& s) { return s.init(); });
}
Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    texture_ = nullptr;
    // With no texture set, this leaves an empty quad at the origin; the zero-sized region is also
    // what lets a later setTexture adopt a whole texture.
    setTextureRect(Rect::ZERO, false, Size::ZERO);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log(LogLevel::Warn, "Sprite", "cannot create a sprite from \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log(LogLevel::Warn, "Sprite", "cannot create a sprite from \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    // Passing false for rotation is only provisional: this call initialises the node and sets the
    // texture, then setDisplayFrame overwrites region, rotation, offset and content size with the
    // frame's own.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), false)) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log(LogLevel::Warn, "Sprite", "no sprite frame named \"%s\": load the sheet that holds it first",
            name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// A sprite whose region is still 0 x 0 takes the whole new texture. Otherwise the region is kept,
// but the quad must still be rebuilt because texture coordinates are fractions of the texture's
// size.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_.get()) return;
    texture_ = texture;
    if (texture && rect_.size.width == 0 && rect_.size.height == 0) {
        const Size size = texture->getContentSize();
        setTextureRect(Rect(0, 0, size.width, size.height));
    } else {
        updateQuad();
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // A leftover trim offset from an earlier frame would shift the new region, so it is cleared
    // and the region sits centred in untrimmedSize.
    unflippedOffset_ = Vec2::ZERO;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Holds a reference to the frame until the method returns, as it is still read after the
    // sprite's own texture reference has been replaced.
    RefPtr<SpriteFrame> keep(frame);
    if (frame->getTexture() != texture_.get()) texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rectRotated_ = frame->isRotated();
    unflippedOffset_ = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    updateQuad();
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        log(LogLevel::Warn, "Sprite", "no sprite frame named \"%s\": load the sheet that holds it first",
            name.c_str());
        return;
    }
    setDisplayFrame(frame);
}

// Compares texture and region only; rotation, offset and original size play no part in the match.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

// Describes the sprite's current state rather than returning the frame last set. The offset is the
// unflipped one, so setting the result on a flipped sprite does not mirror it twice.
SpriteFrame* Sprite::displayFrame() const {
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_, unflippedOffset_,
                                          getContentSize());
}

void Sprite::setFlipX(bool flip) {
    if (flipX_ == flip) return;
    flipX_ = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    if (flipY_ == flip) return;
    flipY_ = flip;
    updateQuad();
}

void Sprite::updateQuad() {
    const Size content = getContentSize();
    Vec2 offset = unflippedOffset_;
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    offsetPosition_ = Vec2(offset.x + (content.width - rect_.size.width) / 2.0f,
                           offset.y + (content.height - rect_.size.height) / 2.0f);

    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    quad_.bl.position = Vec2(x1, y1);
    quad_.br.position = Vec2(x2, y1);
    quad_.tl.position = Vec2(x1, y2);
    quad_.tr.position = Vec2(x2, y2);

    texelFrame_ = Renderer::PixelExactTest::TexelFrame{};
    if (!texture_) return;
    const float factor = Director::getInstance()->getContentScaleFactor();
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    if (w <= 0 || h <= 0) return;
    const Rect px(rect_.origin.x * factor, rect_.origin.y * factor, rect_.size.width * factor,
                  rect_.size.height * factor);
    if (rectRotated_) {
        // Stored turned 90 degrees clockwise: the sheet region is height x width.
        float left = px.origin.x / w, right = (px.origin.x + px.size.height) / w;
        float top = px.origin.y / h, bottom = (px.origin.y + px.size.width) / h;
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        quad_.bl.texCoord = Vec2(left, top);
        quad_.br.texCoord = Vec2(left, bottom);
        quad_.tl.texCoord = Vec2(right, top);
        quad_.tr.texCoord = Vec2(right, bottom);
    } else {
        float left = px.origin.x / w, right = (px.origin.x + px.size.width) / w;
        float top = px.origin.y / h, bottom = (px.origin.y + px.size.height) / h;
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        quad_.bl.texCoord = Vec2(left, bottom);
        quad_.br.texCoord = Vec2(right, bottom);
        quad_.tl.texCoord = Vec2(left, top);
        quad_.tr.texCoord = Vec2(right, top);
    }
    texelFrame_ = Renderer::PixelExactTest::texelFrame(quad_, w, h);
}

Quad Sprite::localQuad() const {
    return quad_;
}

bool Sprite::fillWorldQuad(Quad& q) const {
    const AffineTransform& world = getWorldTransform();
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    q.bl.texCoord = quad_.bl.texCoord;
    q.br.texCoord = quad_.br.texCoord;
    q.tl.texCoord = quad_.tl.texCoord;
    q.tr.texCoord = quad_.tr.texCoord;
    q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
    if (world.b == 0.0f && world.c == 0.0f) {
        // Neither turned nor skewed (nearly every sprite): two x and two y values make the corners.
        const float left = world.a * quad_.bl.position.x + world.tx;
        const float right = world.a * quad_.tr.position.x + world.tx;
        const float bottom = world.d * quad_.bl.position.y + world.ty;
        const float top = world.d * quad_.tr.position.y + world.ty;
        q.bl.position = Vec2(left, bottom);
        q.br.position = Vec2(right, bottom);
        q.tl.position = Vec2(left, top);
        q.tr.position = Vec2(right, top);
        return true;
    }
    q.bl.position = world.apply(quad_.bl.position);
    q.br.position = world.apply(quad_.br.position);
    q.tl.position = world.apply(quad_.tl.position);
    q.tr.position = world.apply(quad_.tr.position);
    return false;
}

// Brings the world transform up to date first, even when nothing is written. Returns false and
// leaves out untouched if there is no texture or the region is empty in either direction.
bool Sprite::writeWorldQuad(Quad& out) {
    updateWorldTransform();
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return false;
    fillWorldQuad(out);
    return true;
}

bool Sprite::writeWorldQuad(Quad& out, const Renderer::PixelExactTest& exactTest, bool& exact) {
    updateWorldTransform();
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return false;
    if (fillWorldQuad(out))
        exact = exactTest(out.bl.position.x, out.bl.position.y, out.tr.position.x, out.tr.position.y,
                          texelFrame_);
    else
        exact = exactTest(out);
    return true;
}

// Skips the same empty cases as writeWorldQuad, and also does nothing without a current renderer.
// Unlike that method it does not call updateWorldTransform itself.
void Sprite::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Quad q;
    fillWorldQuad(q);
    renderer->drawQuad(texture_.get(), q, blendFunc_);
}

}  // namespace engine
