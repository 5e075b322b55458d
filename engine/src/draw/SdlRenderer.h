#pragma once
// The SDL_Renderer backend of Renderer (private to the engine: the platform layer creates it for
// its window; Renderer::createOffscreen for headless runs).

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FramedRenderer.h"
#include "VertexBuffer.h"

namespace engine {

/// The backend `backend` stands for (Auto as setAutoRenderBackend made it).
RenderBackend resolveRenderBackend(RenderBackend backend);

class SdlRenderer : public FramedRenderer {
public:
    /// Wraps `renderer` drawing into `window` (may be null for a software surface renderer).
    /// Takes ownership of the SDL renderer, the window (if `ownsWindow`) and `surface`.
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, bool ownsWindow, SDL_Surface* surface,
                bool headless);
    ~SdlRenderer() override;

    /// The current renderer if it is an SdlRenderer.
    static SdlRenderer* currentSdl();
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, RenderBackend backend);

    void beginFrame() override;
    void endFrame() override;
    Size getDesignSize() const override;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const BlendFunc& blend) override;
    void flush() override;
    Quad* reserveQuads(Texture2D* texture, const BlendFunc& blend, int count) override;
    void commitQuads(int written, bool exact) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    bool pushRenderTarget(Texture2D* target) override;
    void popRenderTarget() override;
    void clearTarget(const Color4F& color) override;
    Image* readPixels() override;
    std::string getBackendName() const override;
    /// Headless: writes the frame now. Window: writes the next frame before it is shown.
    bool saveScreenshot(const std::string& path) override;

    bool createTargetTexture(Texture2D& texture) override;
    bool releaseUploadedCopy(Texture2D& texture) override;
    void uploadTexture(Texture2D& texture) override { nativeFor(&texture); }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    /// Call after the window changed size.
    void refreshFrameSize();

protected:
    bool splitsTurnedQuads() const override { return !customBlendSupported_; }
    PixelMapping pixelMapping() const override { return top().projection; }
    void frameFitChanged() override;

private:
    using Projection = PixelMapping;
    struct TargetState {
        Texture2D* texture = nullptr;  // null: the frame
        Projection projection;
        Size size;
        std::vector<SDL_Rect> clips;
    };

    SDL_Texture* nativeFor(Texture2D* texture);
    SDL_BlendMode blendModeFor(const BlendFunc& blend, bool premultiplied);
    /// Opens (or keeps) the batch for `texture` and `mode`; false when the texture cannot be drawn.
    void openBatch(Texture2D* texture, SDL_Texture* native, SDL_BlendMode mode);
    void toPixels(Vertex* first, int count) const;
    void applyClip();
    SDL_Rect viewportRect() const;
    TargetState& top() { return targets_.back(); }
    const TargetState& top() const { return targets_.back(); }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    SDL_Surface* surface_ = nullptr;
    bool headless_ = false;
    std::uint64_t generation_ = 0;
    bool customBlendSupported_ = true;

    std::vector<TargetState> targets_;

    // the open batch
    SDL_Texture* batchTexture_ = nullptr;
    Texture2D* batchSource_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    bool batchOpen_ = false;
    bool batchExact_ = true;  // every quad of the batch is pixel-exact: nearest sampling is safe
    std::size_t reservedAt_ = 0;
    // Vertices in frame pixels (the layout SDL_RenderGeometryRaw reads with strides).
    VertexBuffer vertices_;
    std::vector<int> indices_;
    std::string pendingScreenshot_;
};

}  // namespace engine
