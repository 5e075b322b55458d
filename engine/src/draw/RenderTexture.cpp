#include "engine/draw/RenderTexture.h"

#include <cmath>
#include <cstring>

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/draw/Renderer.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    return createWith<RenderTexture>(
        [&](RenderTexture& r) { return r.initWithWidthAndHeight(width, height); });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (!Node::init()) return false;
    const float f = Director::getInstance()->getContentScaleFactor();
    // The texture is sized in pixels and the node in points: a width of 100 at scale 1.5 gives 150
    // pixels.
    const int pw = static_cast<int>(std::lround(width * f));
    const int ph = static_cast<int>(std::lround(height * f));
    texture_ = Texture2D::createRenderTarget(pw, ph);
    if (!texture_) {
        log(LogLevel::Error, "RenderTexture", "cannot create a %d x %d render texture", width, height);
        return false;
    }
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    // The target keeps its bottom row first, so the sprite is flipped to show it upright.
    sprite_->setFlipY(true);
    sprite_->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    addChild(sprite_);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin() {
    Renderer* renderer = Renderer::current();
    if (!renderer || begun_) return;
    // A second begin() does nothing, and a failed push leaves begun_ false, so end() does not pop
    // a target that was not pushed here.
    begun_ = renderer->pushRenderTarget(texture_.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (begun_) Renderer::current()->clearTarget(Color4F(r, g, b, a));
}

void RenderTexture::end() {
    if (!begun_) return;
    begun_ = false;
    if (Renderer* renderer = Renderer::current()) renderer->popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const bool wasBegun = begun_;
    if (!wasBegun) begin();
    if (begun_) Renderer::current()->clearTarget(Color4F(r, g, b, a));
    if (!wasBegun) end();
}

Image* RenderTexture::newImage() {
    Renderer* renderer = Renderer::current();
    if (!renderer) return nullptr;
    const bool wasBegun = begun_;
    if (!wasBegun) begin();
    Image* image = begun_ ? renderer->readPixels() : nullptr;
    if (!wasBegun) end();
    if (!image) return nullptr;
    // Stored bottom row first: turn it into a picture read from the top.
    const int w = image->getWidth(), h = image->getHeight();
    std::vector<std::uint8_t>& data = image->getMutableData();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
    // Swaps rows from both ends inwards through one spare row. With a height of 5 there are two
    // swaps and the middle row stays.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = data.data() + static_cast<std::size_t>(y) * w * 4;
        std::uint8_t* b = data.data() + static_cast<std::size_t>(h - 1 - y) * w * 4;
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) {
    RefPtr<Image> image(newImage());
    if (!image) return false;
    const std::string full =
        FileUtils::isAbsolutePath(path) ? path : FileUtils::getInstance()->getWritablePath() + path;
    return image->saveToFile(full);
}

}  // namespace engine
