#pragma once
// A textured rectangle: a texture (or a rectangle of it, or a sprite frame from a sheet) drawn
// with the node's transform, displayed colour and opacity, and blend function.
//
// The content size is the frame's original (untrimmed) size, so trimmed and untrimmed frames of
// one animation line up; flipping mirrors the picture inside that box without changing the
// node's transform.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;

    /// An empty sprite (draws nothing until it gets a texture).
    static Sprite* create();
    /// The picture `file` (through the texture cache); null when it fails to load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame `name` from the sprite-frame cache; null (logged) when no sheet holds it.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // ---- texture and frame -----------------------------------------------------------------
    /// Changes the texture; a sprite without a rectangle then shows the whole texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// Shows `rect` (points, top-left origin) of the texture; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    /// Shows `frame` (texture, rectangle, rotation, trim offset and original size).
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    /// Shows the cached frame `name`; logs and keeps the current frame when it is unknown.
    void setDisplayFrameWithName(const std::string& name);
    /// True when the sprite shows exactly `frame`'s texture and rectangle.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// A new frame describing what the sprite shows now.
    SpriteFrame* displayFrame() const;
    SpriteFrame* getSpriteFrame() const { return displayFrame(); }
    /// Where the drawn rectangle's bottom-left corner lies in the content box (trim offset).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // ---- look --------------------------------------------------------------------------------
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlippedX(bool flip) { setFlipX(flip); }
    void setFlippedY(bool flip) { setFlipY(flip); }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw() override;

    /// The four corners in node space and texture coordinates, colour not yet applied
    /// (SpriteBatchNode and tests use it).
    Quad localQuad() const;
    /// For batch nodes drawing their sprites themselves: stores the world transform (the parent's
    /// is current) and writes the quad draw() would submit; false when there is nothing to draw.
    bool writeWorldQuad(Quad& out);
    /// The same, and whether the quad is pixel-exact by `exactTest` (a test of this sprite's
    /// texture): a sprite neither turned nor skewed answers from what it knows of its frame.
    bool writeWorldQuad(Quad& out, const Renderer::PixelExactTest& exactTest, bool& exact);

protected:
    void updateQuad();
    /// The quad in world space with the displayed colour (the stored world transform); true when
    /// it is an axis-aligned rectangle made by scaling and moving alone.
    bool fillWorldQuad(Quad& out) const;

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;  // the frame's trim offset as given (y up)
    Vec2 offsetPosition_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_;
    Quad quad_;  // node space
    // The frame's extent in texels along the quad's x and y, and whether it is a texel-aligned
    // rectangle of its texture (straight or turned): the half of the pixel-exact test that does
    // not change with the sprite's place.
    Renderer::PixelExactTest::TexelFrame texelFrame_;
};

}  // namespace engine
