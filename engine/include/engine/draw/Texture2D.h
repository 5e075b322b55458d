#pragma once
// A picture the renderer can draw, uploaded to the current renderer on first use.
//
// A texture read from a file (setSourceFile) lets go of its pixels once a renderer holds them:
// the driver keeps its own copy, and a new renderer or a lost GL context reads the file again.
// Textures made from pixels in memory (labels, drawn pictures) keep theirs.
//
// Sizes: in pixels, and in points (pixels / the director's content scale factor).

#include <cstdint>
#include <memory>
#include <string>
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
    /// As initWithImage, but takes `image`'s pixels over instead of copying them (the image is
    /// left empty): for pictures decoded only to make this texture.
    bool initWithImagePixels(Image* image);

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

    /// The pixels as uploaded (empty for render targets). Pixels let go after an upload are
    /// read from the source file again (empty, logged, if that fails).
    const std::vector<std::uint8_t>& getPixels() const;

    /// The file (a FileUtils name, so the read filter applies) the pixels came from; empty for
    /// pixels made in memory.
    void setSourceFile(const std::string& name) { sourceFile_ = name; }
    const std::string& getSourceFile() const { return sourceFile_; }
    /// Called by a backend once its copy of the pixels is uploaded: frees ours when they can be
    /// read from the source file again.
    void pixelsUploaded();
    /// Frees the pixels of a texture read from a file (the next getPixels() reads the file again);
    /// false, keeping them, for pixels made in memory.
    bool releasePixels();
    /// True while the pixels are in memory (false once let go after an upload).
    bool holdsPixels() const { return !pixels_.empty(); }

    /// Backend-private state (the uploaded texture); opaque to users.
    struct Native;
    Native* native() const { return native_.get(); }

private:
    mutable std::vector<std::uint8_t> pixels_;
    std::string sourceFile_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool antiAlias_ = true;
    bool renderTarget_ = false;
    std::unique_ptr<Native> native_;
};

}  // namespace engine
