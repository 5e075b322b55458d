#pragma once
// What the drawing backends keep alike (private to the engine): the design area the game draws
// in, the frame of pixels it is shown in, and the show-all fit of the one into the other.

#include "engine/draw/Renderer.h"

namespace engine {

class FramedRenderer : public Renderer {
public:
    void setDesignSize(const Size& size) override;
    Size getFrameSizeInPixels() const override;
    Rect getViewportInPixels() const override;

protected:
    /// A rectangle of whole frame pixels, top-left origin.
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;
    };

    FramedRenderer() = default;

    /// Sets the frame's size in pixels and fits the design into it again.
    void setFramePixels(int width, int height);
    /// Takes the director's window size as the design size when they differ (a frame starts so).
    void followWinSize();
    /// The design area leaves bars of the frame on its sides.
    bool isLetterboxed() const;
    /// The design area in the frame, rounded to whole pixels.
    PixelBox viewportPixels() const;

    const Size& designSize() const { return designSize_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    const PixelMapping& frameMapping() const { return frameMapping_; }
    /// The fit changed (design or frame size): the backend's frame target takes frameMapping().
    virtual void frameFitChanged() = 0;

private:
    void refit();

    Size designSize_{1024, 768};
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    PixelMapping frameMapping_;
};

}  // namespace engine
