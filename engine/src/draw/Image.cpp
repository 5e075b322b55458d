#include "engine/draw/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/CreateHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kModule = "Image";
}

Image* Image::createWithImageData(const std::vector<unsigned char>& bytes, const std::string& origin) {
    return createWith<Image>([&](Image& i) { return i.initWithImageData(bytes, origin); });
}

Image* Image::createWithFile(const std::string& name) {
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(name);
    if (bytes.empty()) return nullptr;  // FileUtils logged the reason
    return createWithImageData(bytes, name);
}

Image* Image::createWithRawData(std::vector<std::uint8_t> rgba, int width, int height) {
    return createWith<Image>([&](Image& i) { return i.initWithRawData(std::move(rgba), width, height); });
}

bool Image::initWithImageData(const std::vector<unsigned char>& bytes, const std::string& origin) {
    const char* what = origin.empty() ? "image data" : origin.c_str();
    if (bytes.empty()) {
        log(LogLevel::Warn, kModule, "no bytes to decode for %s", what);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        log(LogLevel::Warn, kModule,
            "cannot decode %s (%s): the file is not a PNG/JPEG picture or is damaged", what, IMG_GetError());
        return false;
    }
    // Pictures with an alpha channel come out of the decoder as RGBA already: copying them straight
    // saves a conversion pass and a third copy of the pixels at the peak of loading a big sheet.
    const bool ready = decoded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(decoded);
    SDL_Surface* rgba = ready ? decoded : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!ready) SDL_FreeSurface(decoded);
    if (!rgba) {
        log(LogLevel::Warn, kModule, "cannot convert %s to RGBA (%s)", what, SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    if (static_cast<std::size_t>(rgba->pitch) == row) {
        rgba_.assign(source, source + row * static_cast<std::size_t>(height_));
    } else {
        rgba_.resize(row * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y)
            std::memcpy(rgba_.data() + static_cast<std::size_t>(y) * row,
                        source + static_cast<std::size_t>(y) * rgba->pitch, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return width_ > 0 && height_ > 0;
}

bool Image::initWithRawData(std::vector<std::uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        log(LogLevel::Warn, kModule, "raw data of %zu bytes does not fit %d x %d RGBA", rgba.size(), width,
            height);
        return false;
    }
    rgba_ = std::move(rgba);
    width_ = width;
    height_ = height;
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::saveToFile(const std::string& path) const {
    if (rgba_.empty()) {
        log(LogLevel::Warn, kModule, "nothing to save to %s: the image is empty", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log(LogLevel::Error, kModule, "cannot wrap the pixels for %s (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        log(LogLevel::Error, kModule, "cannot write %s (%s): check the folder", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
