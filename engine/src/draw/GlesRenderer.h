#pragma once
// The engine's own OpenGL ES 2 backend of Renderer (private to the engine). It draws into the GL
// context current on the calling thread, which its host made: the Android host's surface, an
// SDL window's GL context, or an EGL pbuffer without a display (EglContext). The host shows the
// frame (its present callback) and says when the context was lost and re-created.
//
// Drawing: two shader programs (textured, flat colour) over one vertex layout (position in
// points, byte colour, texture coordinate); the projection is a uniform, so vertices go to the
// GPU as the nodes wrote them. Quads (four vertices each) share one prebuilt index pattern; other
// triangle lists bring their own indices. Every batch of a frame is appended to one vertex
// buffer, orphaned at the start of the frame. A batch ends when the texture, the blend function
// or the kind (quads or triangles) changes; its filter is nearest only when every quad in it is
// pixel-exact (see Renderer::isPixelExact) and linear otherwise, for textures that sample
// linearly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FramedRenderer.h"
#include "VertexBuffer.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Texture2D.h"

namespace engine {

class EglContext;

class GlesRenderer : public FramedRenderer {
public:
    /// `present` shows a finished frame (null: the host shows it, or the frame is kept for
    /// reading back). The frame is the context's default framebuffer.
    GlesRenderer(int frameWidth, int frameHeight, std::function<void()> present, bool headless);
    ~GlesRenderer() override;

    /// Builds the GL objects in the current context; false (logged) when it cannot.
    bool init();

    /// A renderer drawing headless into an EGL pbuffer of its own (no display needed). Null,
    /// logged, when EGL or OpenGL ES 2 is not available.
    static std::unique_ptr<GlesRenderer> createOffscreen(int width, int height);
    /// Keeps `context` alive as long as the renderer (the headless EGL context it draws into).
    void adoptContext(std::unique_ptr<EglContext> context);
    EglContext* context() const { return context_.get(); }

    /// Simulates (or reports) the loss of the context: every GL name is forgotten, not freed.
    void contextLost();
    void contextRecreated(int frameWidth, int frameHeight) override;
    /// Call after the frame (window or surface) changed size.
    void setFrameSize(int width, int height);

    void beginFrame() override;
    void endFrame() override;
    Size getDesignSize() const override;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const BlendFunc& blend) override;
    void flush() override;
    Quad* reserveQuads(Texture2D* texture, const BlendFunc& blend, int count) override;
    void commitQuads(int written, bool exact) override;
    bool createTargetTexture(Texture2D& texture) override;
    bool releaseUploadedCopy(Texture2D& texture) override;
    void uploadTexture(Texture2D& texture) override;

    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    bool pushRenderTarget(Texture2D* target) override;
    void popRenderTarget() override;
    void clearTarget(const Color4F& color) override;
    Image* readPixels() override;
    std::string getBackendName() const override { return "gles2"; }
    /// Headless (or host-shown) frames: writes the frame now. Window: writes the next frame
    /// before it is shown.
    bool saveScreenshot(const std::string& path) override;

protected:
    PixelMapping pixelMapping() const override { return top().mapping; }
    void frameFitChanged() override;

private:
    /// A scissor rectangle in GL pixels of the current target (bottom-left origin).
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct TargetState {
        Texture2D* texture = nullptr;  // null: the frame
        PixelMapping mapping;
        Size size;
        int pixelsWide = 0, pixelsHigh = 0;
        std::vector<Box> clips;
    };
    enum class Kind { Quads, Triangles };
    struct BatchKey {
        unsigned texture = 0;
        Texture2D* source = nullptr;
        std::uint32_t srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0;
        Kind kind = Kind::Quads;
        bool operator==(const BatchKey& o) const {
            return texture == o.texture && srcRgb == o.srcRgb && dstRgb == o.dstRgb &&
                   srcAlpha == o.srcAlpha && dstAlpha == o.dstAlpha && kind == o.kind;
        }
    };
    struct Program {
        unsigned id = 0;
        int transform = -1;
    };

    bool buildObjects();
    void forgetObjects();
    unsigned textureFor(Texture2D* texture);
    bool ensureTargetStorage(Texture2D& texture);
    /// The key for drawing with `texture`, or false when the blend function draws nothing.
    bool keyFor(Texture2D* texture, unsigned name, const BlendFunc& blend, Kind kind, BatchKey& key) const;
    // A batch closed but not drawn yet: its vertices and indices (relative to its first vertex)
    // lie in vertices_ and indices_. The texture is held so a sprite freed before the flush cannot
    // take it away from under the draw.
    struct PendingBatch {
        BatchKey key;
        RefPtr<Texture2D> hold;
        bool exact = true;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    void openBatch(const BatchKey& key);
    void closeBatch();
    void submit(const PendingBatch& batch);
    void bindTarget();
    void applyScissor();
    Box clipFor(const Rect& worldRect) const;
    Box viewportBox() const;
    TargetState& top() { return targets_.back(); }
    const TargetState& top() const { return targets_.back(); }

    std::unique_ptr<EglContext> context_;
    std::function<void()> present_;
    bool headless_ = false;
    bool ready_ = false;
    std::uint64_t generation_ = 0;

    std::vector<TargetState> targets_;

    // GL objects of the current context
    Program textured_, flat_;
    unsigned vertexBuffer_ = 0;
    unsigned quadIndices_ = 0;
    unsigned triangleIndices_ = 0;
    std::size_t triangleIndexCapacity_ = 0;  // bytes

    // state cache (forgotten with the context)
    unsigned boundProgram_ = 0;
    unsigned boundTexture_ = 0;
    BatchKey appliedBlend_;
    bool blendApplied_ = false;

    // the open batch
    BatchKey batch_;
    bool batchOpen_ = false;
    bool batchExact_ = true;
    std::size_t reservedAt_ = 0;
    std::size_t batchFirstVertex_ = 0, batchFirstIndex_ = 0;
    // The batches closed since the last flush, drawn at the next one from one upload of their
    // vertices (a driver copies one large block more cheaply than many, and a store given whole
    // needs no fresh pages faulted in).
    std::vector<PendingBatch> pending_;
    VertexBuffer vertices_;
    std::vector<std::uint16_t> indices_;  // Triangles batches only
    std::string pendingScreenshot_;
};

}  // namespace engine
