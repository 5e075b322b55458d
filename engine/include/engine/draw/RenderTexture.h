#pragma once
// An offscreen picture that nodes are drawn into and that is shown as a sprite.
//
//   RenderTexture* rt = RenderTexture::create(200, 100);
//   rt->beginWithClear(0, 0, 0, 0);
//   label->visit();            // drawn at its position inside the texture's 200 x 100 points
//   rt->end();
//   layer->addChild(rt);       // shows the texture (or use rt->getSprite()->getTexture())
//
// The texture is stored bottom row first, as GL render textures are: the sprite the render
// texture shows is flipped vertically, and so must be any other sprite made on its texture.
// Its colours are premultiplied by alpha (what drawing onto a transparent target gives), so
// sprites on it draw with {ONE, ONE_MINUS_SRC_ALPHA}.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Sprite.h"

namespace engine {

class RenderTexture : public Node {
public:
    /// A transparent target of `width` x `height` points. Null (logged) without a renderer.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);

    /// Directs drawing into the texture until end().
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    /// Clears to a colour (outside begin/end as well).
    void clear(float r, float g, float b, float a);

    /// The sprite showing the texture (a child of this node).
    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_.get(); }
    /// The texture's pixels as an image, top row first.
    Image* newImage();
    /// Writes the picture as PNG; relative paths go into the writable folder.
    bool saveToFile(const std::string& path);

private:
    RefPtr<Texture2D> texture_;
    Sprite* sprite_ = nullptr;
    bool begun_ = false;
};

}  // namespace engine
