#pragma once
// A small software painter for the demo's pictures: anti-aliased circles and rounded rectangles
// with gradients, composited "over" onto an RGBA image.

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/draw/Image.h"

class Canvas {
public:
    Canvas(int width, int height);

    engine::Image* image() const { return image_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Blends `color` over the pixel with the given coverage (0..1).
    void blend(int x, int y, const engine::Color4F& color, float coverage = 1.0f);
    /// A disc with a radial gradient from `inner` (centre) to `outer` (edge).
    void fillCircle(float cx, float cy, float radius, const engine::Color4F& inner,
                    const engine::Color4F& outer);
    /// A ring between two radii.
    void strokeCircle(float cx, float cy, float radius, float width, const engine::Color4F& color);
    /// A rounded rectangle with a vertical gradient from `top` to `bottom`.
    void fillRoundRect(float x, float y, float w, float h, float radius, const engine::Color4F& top,
                       const engine::Color4F& bottom);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float width,
                         const engine::Color4F& color);
    /// A five-pointed star.
    void fillStar(float cx, float cy, float outer, float inner, const engine::Color4F& centre,
                  const engine::Color4F& tips);
    /// Copies `source` (w x h RGBA, top row first) to (x, y).
    void copyFrom(const Canvas& source, int x, int y);
    /// Copies `source` turned 90 degrees clockwise to (x, y) (its size there is h x w).
    void copyTurnedFrom(const Canvas& source, int x, int y);

private:
    // Signed distance to a rounded rectangle (negative inside).
    static float roundRectDistance(float px, float py, float x, float y, float w, float h, float r);

    engine::RefPtr<engine::Image> image_;
    int width_;
    int height_;
};
