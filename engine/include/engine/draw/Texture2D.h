#pragma once
// A picture the renderer can draw: its pixels stay in memory (so the texture survives a change
// of renderer and can be read back) and are uploaded to the current renderer on first use.
//
// Sizes: in pixels, and in points (pixels / the director's content scale factor).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    /// A texture holding a copy of `image`'s pixels; null for an empty image.
    static Texture2D* createWithImage(const Image* image);
    /// An empty texture that the renderer can draw into (RenderTexture). Null on failure.
    static Texture2D* createRenderTarget(int pixelsWide, int pixelsHigh);

    bool initWithImage(const Image* image);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const;
    /// Size in points.
    Size getContentSize() const;

    /// Smooth (linear) or nearest-neighbour sampling.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return antiAlias_; }
    /// False for pictures (kept with straight alpha); true for render targets, whose colours
    /// come out premultiplied from drawing onto a transparent target.
    bool hasPremultipliedAlpha() const { return renderTarget_; }
    bool isRenderTarget() const { return renderTarget_; }

    /// The pixels as uploaded (empty for render targets).
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }

    /// Backend-private state (the uploaded texture); opaque to users.
    struct Native;
    Native* native() const { return native_.get(); }

private:
    std::vector<std::uint8_t> pixels_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool antiAlias_ = true;
    bool renderTarget_ = false;
    std::unique_ptr<Native> native_;
};

}  // namespace engine
