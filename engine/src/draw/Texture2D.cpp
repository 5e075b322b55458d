#include "engine/draw/Texture2D.h"

#include "TextureNative.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"

namespace engine {

Texture2D::Native::~Native() {
    // A destroyed SDL renderer has already freed its textures, so a handle from a dead generation
    // must not be destroyed again.
    if (texture && isRendererGenerationAlive(rendererGeneration)) SDL_DestroyTexture(texture);
    if (glTexture && isRendererGenerationAlive(glGeneration)) deleteGlTexture(*this);
}

Texture2D::Texture2D() : native_(std::make_unique<Native>()) {
    // Counting creation as a use keeps a new texture from looking idle before its first draw.
    native_->lastUsedFrame = Renderer::frameNumber();
}
// Defaulted here, where Native is a complete type, as deleting through the unique_ptr requires.
Texture2D::~Texture2D() = default;

Texture2D* Texture2D::createWithImage(const Image* image) {
    return createWith<Texture2D>([&](Texture2D& texture) { return texture.initWithImage(image); });
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log(LogLevel::Warn, "Texture2D", "cannot make a texture from an empty image");
        return false;
    }
    // The image is const, so its pixels are copied; initWithImagePixels takes them over instead.
    pixels_ = image->getData();
    pixelsWide_ = image->getWidth();
    pixelsHigh_ = image->getHeight();
    return true;
}

bool Texture2D::initWithImagePixels(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log(LogLevel::Warn, "Texture2D", "cannot make a texture from an empty image");
        return false;
    }
    pixelsWide_ = image->getWidth();
    pixelsHigh_ = image->getHeight();
    pixels_ = std::move(image->getMutableData());
    // A moved-from vector has unspecified contents, so it is emptied explicitly. The image keeps
    // its size but no pixels.
    image->getMutableData().clear();
    return true;
}

const std::vector<std::uint8_t>& Texture2D::getPixels() const {
    if (pixels_.empty() && !renderTarget_ && !sourceFile_.empty()) {
        RefPtr<Image> image(Image::createWithFile(sourceFile_));
        // The size must match what was recorded at load, since callers pair these bytes with
        // pixelsWide_ and pixelsHigh_. After a failure the result is empty, and the next call
        // tries again.
        if (image && image->getWidth() == pixelsWide_ && image->getHeight() == pixelsHigh_) {
            pixels_ = std::move(image->getMutableData());
        } else {
            log(LogLevel::Error, "Texture2D",
                "cannot read \"%s\" again (%d x %d pixels): the file changed or went away since it was "
                "loaded",
                sourceFile_.c_str(), pixelsWide_, pixelsHigh_);
        }
    }
    return pixels_;
}

void Texture2D::pixelsUploaded() {
    releasePixels();
}

bool Texture2D::releasePixels() {
    // Without a source file the pixels could not be restored, so they are kept.
    if (sourceFile_.empty() || renderTarget_) return false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    return true;
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh) {
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        log(LogLevel::Error, "Texture2D",
            "no renderer: create the window or headless backend before render textures");
        return nullptr;
    }
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log(LogLevel::Error, "Texture2D", "render target of %d x %d pixels is empty", pixelsWide, pixelsHigh);
        return nullptr;
    }
    return createWith<Texture2D>([&](Texture2D& texture) {
        texture.pixelsWide_ = pixelsWide;
        texture.pixelsHigh_ = pixelsHigh;
        texture.renderTarget_ = true;
        return renderer->createTargetTexture(texture);
    });
}

Size Texture2D::getContentSizeInPixels() const {
    return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
}

Size Texture2D::getContentSize() const {
    const float factor = Director::getInstance()->getContentScaleFactor();
    const float f = factor > 0.0f ? factor : 1.0f;
    return Size(pixelsWide_ / f, pixelsHigh_ / f);
}

void Texture2D::setAntiAliasTexParameters() {
    // Only a real change marks the scale mode as not applied, so repeated calls cause no extra
    // work.
    if (!antiAlias_) native_->scaleModeApplied = false;
    antiAlias_ = true;
}

void Texture2D::setAliasTexParameters() {
    if (antiAlias_) native_->scaleModeApplied = false;
    antiAlias_ = false;
}

}  // namespace engine
