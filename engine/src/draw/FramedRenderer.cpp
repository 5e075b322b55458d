/*
 * Keeps the fit of the design area into the frame current: a new design size or frame size goes
 * through refit(), which renews the mapping and then calls the backend's hook. The viewport is
 * worked out from that mapping on demand.
 */
#include "FramedRenderer.h"

#include <cmath>

#include "engine/core/Director.h"

namespace engine {

void FramedRenderer::setDesignSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0) return;
    designSize_ = size;
    refit();
}

Size FramedRenderer::getFrameSizeInPixels() const {
    return Size(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_));
}

Rect FramedRenderer::getViewportInPixels() const {
    const PixelMapping& m = frameMapping_;
    return Rect(m.offsetX, m.offsetY, designSize_.width * m.scaleX, designSize_.height * m.scaleY);
}

void FramedRenderer::setFramePixels(int width, int height) {
    frameWidth_ = width;
    frameHeight_ = height;
    refit();
}

void FramedRenderer::followWinSize() {
    const Size win = Director::getInstance()->getWinSize();
    if (win.width != designSize_.width || win.height != designSize_.height) setDesignSize(win);
}

bool FramedRenderer::isLetterboxed() const {
    const Rect vp = getViewportInPixels();
    // Half a pixel is where viewportPixels() starts to round an offset up to a bar one pixel wide.
    return vp.origin.x >= 0.5f || vp.origin.y >= 0.5f;
}

FramedRenderer::PixelBox FramedRenderer::viewportPixels() const {
    const Rect vp = getViewportInPixels();
    const int x0 = static_cast<int>(std::lround(vp.getMinX())),
              y0 = static_cast<int>(std::lround(vp.getMinY()));
    const int x1 = static_cast<int>(std::lround(vp.getMaxX())),
              y1 = static_cast<int>(std::lround(vp.getMaxY()));
    // Edges are rounded, not sizes: 0.4 to 10.6 gives x 0 and width 11, though 10.2 alone would
    // round to 10.
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

void FramedRenderer::refit() {
    frameMapping_ = showAllMapping(designSize_, frameWidth_, frameHeight_);
    frameFitChanged();
}

}  // namespace engine
