#pragma once
// A rectangle of a texture that a sprite shows: the rectangle in points (top-left origin), whether
// it is stored rotated 90 degrees clockwise in the sheet (TexturePacker rotation), and for trimmed
// frames the offset of the trimmed rectangle's centre from the original's centre (points, y up)
// and the original (untrimmed) size.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/draw/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    /// A frame showing `rect` (points) of `texture`, untrimmed and unrotated.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    /// The same with the texture loaded through the texture cache; null when it fails to load.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    /// The logical (unrotated) rectangle in points.
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    Rect getRectInPixels() const;
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
