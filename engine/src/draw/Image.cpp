#include "engine/draw/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/core/CreateHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kModule = "Image";

// Pictures come from the package and from the network (icons, update pictures), so the bytes are
// looked over before the decoder gets them: only PNG and JPEG are decoded (the decoder would try
// header-less formats on anything else), no side may exceed kMaxSide (a forged header would
// otherwise ask for gigabytes), and a PNG must hold its chunks whole up to the last one (past the
// end the PNG decoder's reader goes on checksumming bytes that are not there, for minutes).
constexpr std::uint32_t kMaxSide = 4096;

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

bool sidesFit(std::uint32_t width, std::uint32_t height, std::string& why) {
    if (width <= kMaxSide && height <= kMaxSide) return true;
    why = "its size " + std::to_string(width) + " x " + std::to_string(height) + " is over " +
          std::to_string(kMaxSide) + " pixels a side";
    return false;
}

bool checkPng(const std::vector<unsigned char>& bytes, std::string& why) {
    std::size_t at = 8;
    bool header = false;
    bool ended = false;
    while (!ended && at + 12 <= bytes.size()) {
        const std::uint32_t length = bigEndian(&bytes[at], 4);
        const unsigned char* type = &bytes[at + 4];
        if (length > bytes.size() - at - 12) {
            why = "a chunk reaches past the end of the file";
            return false;
        }
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 8) {
            header = true;
            if (!sidesFit(bigEndian(type + 4, 4), bigEndian(type + 8, 4), why)) return false;
        }
        ended = std::memcmp(type, "IEND", 4) == 0;
        at += 12 + length;
    }
    if (!header)
        why = "it has no header chunk";
    else if (!ended)
        why = "it ends before its last chunk";
    return header && ended;
}

bool checkJpeg(const std::vector<unsigned char>& bytes, std::string& why) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) break;  // entropy-coded data or damage: the decoder decides
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const std::uint32_t length = bigEndian(&bytes[at + 2], 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && length >= 7 && at + 9 <= bytes.size())
            return sidesFit(bigEndian(&bytes[at + 7], 2), bigEndian(&bytes[at + 5], 2), why);
        if (marker == 0xDA) break;
        at += 2 + length;
    }
    return true;
}

using Loader = SDL_Surface* (*)(SDL_RWops*);

// The decoder of the bytes' format, or null (with `why`) when the bytes are refused. One decoder
// by name: the decoder's own detection would take a damaged JPEG with "<svg" in it for a drawing.
Loader loaderFor(const std::vector<unsigned char>& bytes, std::string& why) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0)
        return checkPng(bytes, why) ? &IMG_LoadPNG_RW : nullptr;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return checkJpeg(bytes, why) ? &IMG_LoadJPG_RW : nullptr;
    why = "it is not a PNG or JPEG picture";
    return nullptr;
}

}  // namespace

Image* Image::createWithImageData(const std::vector<unsigned char>& bytes, const std::string& origin) {
    return createWith<Image>([&](Image& i) { return i.initWithImageData(bytes, origin); });
}

Image* Image::createWithFile(const std::string& name) {
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(name);
    // An empty result covers both a failed read and a file of zero length, so the decoder is not
    // called for either.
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
    std::string why;
    const Loader load = loaderFor(bytes, why);
    if (!load) {
        log(LogLevel::Warn, kModule, "cannot decode %s: %s", what, why.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? load(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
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
    // The cast comes first so that the product is computed in std::size_t, not int. A 2 x 3
    // picture must bring exactly 24 bytes.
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
    // Coordinates outside the picture read as transparent black, so callers may sample past the
    // edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // In a picture 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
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
    // The surface borrows rgba_ instead of copying it, which is why the const has to be cast away.
    // Freeing the surface later leaves the pixels alone.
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
