#pragma once
// A layer filled with colour: one colour, or a different colour at each corner (blended across).
// The layer's colour and opacity (displayed, so they cascade) tint the corner colours.

#include "engine/core/Layer.h"
#include "engine/core/Types.h"

namespace engine {

class LayerColor : public Layer {
public:
    enum Corner { BOTTOM_LEFT = 0, BOTTOM_RIGHT = 1, TOP_LEFT = 2, TOP_RIGHT = 3 };

    /// Transparent black covering the design size.
    static LayerColor* create();
    /// `color` covering the design size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    /// Sets every corner to the colour's rgb and the layer opacity to its alpha.
    void setColor4B(const Color4B& color);
    /// One corner's own colour (multiplied by the layer's colour and opacity when drawn).
    void setCornerColor(Corner corner, const Color4B& color);
    const Color4B& getCornerColor(Corner corner) const { return corners_[corner]; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw() override;

private:
    Color4B corners_[4] = {Color4B::WHITE, Color4B::WHITE, Color4B::WHITE, Color4B::WHITE};
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
