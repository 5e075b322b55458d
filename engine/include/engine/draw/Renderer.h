#pragma once
// The renderer every drawing node talks to.
//
// Nodes call Renderer::current() from draw() with vertices already in world space (design
// points, origin bottom left, y up), their displayed colour and opacity, a texture (or none for
// flat colour) and a blend function. The renderer collects consecutive triangles that share a
// texture and a blend function into one batch and submits each batch with a single draw call,
// so a scene of sprites from one sheet costs one call however many sprites it holds.
//
// The projection maps the design size onto the frame with the show-all policy: scaled
// uniformly to fit, centred, the rest letterboxed in black. Render targets (RenderTexture) map
// their own size in points onto their pixels instead, bottom row first (the texture of a render
// target is stored upside down, as GL render textures are, so sprites showing it flip y).
//
// Textures hold straight (non-premultiplied) alpha. Blend functions are given as GL factor pairs
// as if textures were premultiplied, the usual convention of the game code: a source factor of ONE
// is read as SRC_ALPHA, so {ONE, ONE_MINUS_SRC_ALPHA} is ordinary alpha blending and {ONE, ONE}
// is additive.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameRenderer.h"
#include "engine/core/Types.h"

namespace engine {

class Texture2D;
class Image;

/// One vertex: world position in points, colour, texture coordinate in 0..1 (top-left origin).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

/// A textured quad in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "a Quad is drawn as four consecutive vertices");

/// Which backend draws. Accelerated and Software are SDL renderers (OpenGL / OpenGL ES 2 through
/// EGL when headless, or SDL's software rasteriser); Gles2 is the engine's own OpenGL ES 2
/// renderer (through EGL without a display when headless, a GL context in a window, or the
/// context the Android host made current). Auto takes the accelerated SDL renderer and falls
/// back to software; setAutoRenderBackend lets the application make Auto mean one of the others
/// (its settings decide).
enum class RenderBackend { Auto, Accelerated, Software, Gles2 };

/// What RenderBackend::Auto stands for from now on (Auto: try accelerated, fall back to software).
void setAutoRenderBackend(RenderBackend backend);

class Renderer : public FrameRenderer {
public:
    /// Counters of the last finished frame (or of the frame so far while one is open).
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };

    ~Renderer() override;

    /// The renderer that draw() calls go to; null before a backend was created.
    static Renderer* current();
    /// Makes `renderer` current (not owned). The backends do this on creation.
    static void setCurrent(Renderer* renderer);

    /// A renderer without a window drawing into a frame of `width` x `height` pixels (headless
    /// runs, tests, benchmarks). It becomes current. Null, with a log line, when neither the
    /// requested backend nor (for Auto) the software fallback can be created.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height,
                                                     RenderBackend backend = RenderBackend::Auto);
    /// The OpenGL ES 2 renderer drawing into the GL context its host made current on this thread
    /// (the Android host's surface), onto a frame of `width` x `height` pixels; the host shows the
    /// frame itself. It becomes current. Null, with a log line, when no context is current.
    static std::unique_ptr<Renderer> createForCurrentGlContext(int width, int height);

    /// The GL context was lost and a new one is current now (a re-created surface): the
    /// backend rebuilds its shaders and buffers, forgets its GL state cache and uploads every
    /// texture again on first use; render targets come back cleared. Backends without a GL
    /// context of their own ignore it.
    virtual void contextRecreated(int frameWidth, int frameHeight) {
        (void)frameWidth;
        (void)frameHeight;
    }

    // ---- frame -------------------------------------------------------------------------------
    /// Starts a frame: takes the director's design size, clears the whole frame (letterbox
    /// included) to black and the design area to the clear colour.
    void beginFrame() override = 0;
    /// Submits what is batched and presents the frame (a window shows it; headless keeps it for
    /// readPixels and screenshots).
    void endFrame() override = 0;
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

    /// The area drawn into, in points (the design size, or a render target's size).
    virtual Size getDesignSize() const = 0;
    virtual void setDesignSize(const Size& size) = 0;
    /// Pixel size of the frame (window or headless surface).
    virtual Size getFrameSizeInPixels() const = 0;
    /// Where the design area lies in the frame, in pixels from the top left (show-all).
    virtual Rect getViewportInPixels() const = 0;
    /// Design points to frame pixels (top-left origin) and back; used for touch input.
    Vec2 designToFrame(const Vec2& point) const;
    Vec2 frameToDesign(const Vec2& pixel) const;

    // ---- drawing -----------------------------------------------------------------------------
    /// Triangles from `vertices` by `indices` (three per triangle). `texture` may be null for
    /// untextured (flat or gradient) colour.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, const BlendFunc& blend) = 0;
    /// One quad (two triangles).
    void drawQuad(Texture2D* texture, const Quad& quad, const BlendFunc& blend);
    /// A flat-coloured rectangle given by four world corners (bl, br, tl, tr).
    void drawSolidQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend);
    /// Submits the current batch now (before changing state drawn outside the renderer).
    virtual void flush() = 0;

    /// The batch fast path: room for `count` quads (world space, bl/br/tl/tr) written straight
    /// into the frame's vertex buffer, drawn with `texture` and `blend`. The caller fills the
    /// quads and calls commitQuads with the number written (at most `count`) before any other
    /// drawing call. Null when nothing can be drawn (no texture upload, a blend that draws
    /// nothing).
    virtual Quad* reserveQuads(Texture2D* texture, const BlendFunc& blend, int count) = 0;
    /// `exact` says every quad written maps one texel onto one pixel at whole pixels (see
    /// isPixelExact), so the batch may be sampled nearest.
    virtual void commitQuads(int written, bool exact) = 0;
    /// True when `quad` is axis-aligned, shows one texel of `texture` a frame pixel and lies on
    /// whole pixels: then nearest sampling gives exactly what linear sampling gives.
    bool isPixelExact(const Quad& quad, const Texture2D& texture) const;
    /// isPixelExact for many quads of one texture on the current target, reading the target's
    /// mapping and the texture's size once (a batch node asks it for every sprite).
    class PixelExactTest;
    PixelExactTest pixelExactTest(const Texture2D& texture) const;

    /// Makes the backend's copy of a picture read from a file now rather than at its first draw, so
    /// its decoded pixels go at once: a loading scene decodes sheets that show only scenes later,
    /// and holding them decoded until then costs their size twice over once they are drawn.
    virtual void uploadTexture(Texture2D& texture) { (void)texture; }

    /// Creates the drawable storage of a render target texture (Texture2D::createRenderTarget).
    virtual bool createTargetTexture(Texture2D& texture) = 0;

    /// Restricts drawing to `worldRect` (in points) intersected with the enclosing clip.
    virtual void pushClipRect(const Rect& worldRect) = 0;
    virtual void popClipRect() = 0;

    // ---- render targets ----------------------------------------------------------------------
    /// Directs drawing into `target` (a texture made with Texture2D::createRenderTarget), whose
    /// size in points becomes the drawing area. Nestable.
    virtual bool pushRenderTarget(Texture2D* target) = 0;
    virtual void popRenderTarget() = 0;
    /// Fills the current target (or the design area) with `color`, ignoring blending.
    virtual void clearTarget(const Color4F& color) = 0;

    // ---- reading back ------------------------------------------------------------------------
    /// The current frame (or, while a render target is pushed, that target) as an RGBA image.
    /// Null on failure (logged).
    virtual Image* readPixels() = 0;
    /// Writes the frame as PNG: headless backends the last finished frame, a window the next
    /// frame (its back buffer is gone once shown). False (logged) on failure.
    virtual bool saveScreenshot(const std::string& path);

    // ---- idle textures ------------------------------------------------------------------------
    /// Frames a picture read from a file may go undrawn before the renderer gives back its own
    /// copy of it (the driver's texture) and any decoded pixels it still holds; the next draw
    /// reads the file again. 0 keeps everything. Default kDefaultTextureIdleFrames (30 s at 60
    /// frames a second): a scene left behind lets go of its sheets, while pictures shown now and
    /// then (boxes, effects) stay.
    static constexpr int kDefaultTextureIdleFrames = 1800;
    static void setTextureIdleFrames(int frames);
    static int getTextureIdleFrames();
    /// Frames finished by any renderer so far (the clock of the idle-texture sweep).
    static std::uint64_t frameNumber();

    const Stats& getStats() const { return stats_; }
    const Stats& getLastFrameStats() const { return lastFrameStats_; }
    /// Name of the backend in use ("opengl", "opengles2", "software", ...).
    virtual std::string getBackendName() const = 0;

protected:
    Renderer() = default;
    /// Called by the backends at the end of every frame, after its last draw call: counts the
    /// frame and now and then gives back the idle pictures (see setTextureIdleFrames).
    void finishFrame();
    /// Notes that `texture` is drawn in this frame.
    static void markUsed(Texture2D& texture);
    /// Frees the backend's uploaded copy of `texture` if it holds one (a later draw uploads it
    /// again); true when something was freed.
    virtual bool releaseUploadedCopy(Texture2D& texture) {
        (void)texture;
        return false;
    }
    /// True for rasterisers that take two triangles forming a rectangle for an axis-aligned copy
    /// and so cannot map a texture turned by 90 degrees onto them (SDL's software renderer).
    virtual bool splitsTurnedQuads() const { return false; }
    /// How design points of the current target map to its pixels: pixel x = offsetX + x * scaleX,
    /// pixel y = offsetY + (height - y) * scaleY when flipY, else offsetY + y * scaleY.
    struct PixelMapping {
        float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0, height = 0;
        bool flipY = true;
    };
    virtual PixelMapping pixelMapping() const = 0;

public:
    class PixelExactTest {
    public:
        bool operator()(const Quad& quad) const;

        /// The half of the test that depends on a quad's texture coordinates alone: its extent in
        /// texels along the quad's x and y, and whether it is a rectangle of the texture, straight
        /// or turned by a quarter, with its corners on whole texels.
        struct TexelFrame {
            float across = 0, up = 0;
            bool aligned = false;
        };
        static TexelFrame texelFrame(const Quad& quad, float texelsWide, float texelsHigh);
        /// The test for an axis-aligned rectangle (world points) showing `frame`: the same answer
        /// as operator() for such a quad, from fewer numbers.
        bool operator()(float left, float bottom, float right, float top, const TexelFrame& frame) const;

    private:
        friend class Renderer;
        PixelExactTest(const PixelMapping& mapping, float texelsWide, float texelsHigh);
        // pixel = offset + point * scale on both axes (a flipped y has a negative scale).
        float scaleX_, offsetX_, scaleY_, offsetY_;
        float texelsWide_, texelsHigh_;
    };

protected:
    /// The show-all fit of the design into a frame of `frameWidth` x `frameHeight` pixels: one
    /// scale for both axes, the rest of the frame left as bars on both sides, y flipped.
    static PixelMapping showAllMapping(const Size& design, int frameWidth, int frameHeight);
    Stats stats_;
    Stats lastFrameStats_;
    Color4F clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
