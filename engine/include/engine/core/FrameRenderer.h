#pragma once

namespace engine {

/// What the director draws a frame through. The drawing module's renderer implements it, so the
/// core never depends on drawing: beginFrame, then the running scene's visit(), then endFrame.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
