#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "GlesRenderer.h"
#include "TextureNative.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Texture2D.h"

namespace engine {
namespace {

constexpr const char* kModule = "Renderer";

// Never destroyed: renderers held in static storage (a host's) retire theirs at exit, in any order.
struct Generations {
    std::mutex mutex;
    std::set<std::uint64_t> live;
    // Counting starts at 1 because 0 marks a texture that belongs to no renderer.
    std::uint64_t next = 1;
};
Generations& generations() {
    static auto* registry = new Generations();
    return *registry;
}

float contentScale() {
    const float f = Director::getInstance()->getContentScaleFactor();
    // Callers divide by this, so a scale of zero or less is replaced by 1.
    return f > 0.0f ? f : 1.0f;
}

SDL_BlendFactor factorFor(std::uint32_t gl, bool source, bool premultiplied = false) {
    switch (gl) {
        case blend::ZERO:
            return SDL_BLENDFACTOR_ZERO;
        // Straight-alpha textures: a source factor of ONE stands for premultiplied colour.
        case blend::ONE:
            return source && !premultiplied ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE;
        case blend::SRC_COLOR:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case blend::ONE_MINUS_SRC_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case blend::SRC_ALPHA:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case blend::ONE_MINUS_SRC_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case blend::DST_ALPHA:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case blend::ONE_MINUS_DST_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case blend::DST_COLOR:
            return SDL_BLENDFACTOR_DST_COLOR;
        case blend::ONE_MINUS_DST_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default:
            // An unknown factor falls back to ordinary alpha blending on its side.
            return source ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    }
}

// The standard SDL mode closest to a blend function (for renderers without custom modes).
SDL_BlendMode nearestStandardMode(const BlendFunc& b) {
    if (b.src == blend::ONE && b.dst == blend::ZERO) return SDL_BLENDMODE_NONE;
    // Tested before the multiply case, so {DST_COLOR, ONE} counts as additive.
    if (b.dst == blend::ONE) return SDL_BLENDMODE_ADD;
    if (b.src == blend::DST_COLOR || b.dst == blend::SRC_COLOR) return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

// Numbers are handed out once and not reused, whereas a new renderer could get the address of a
// destroyed one. That is why textures store the number and not a pointer.
std::uint64_t registerRendererGeneration() {
    Generations& r = generations();
    std::lock_guard lock(r.mutex);
    std::uint64_t g = r.next++;
    r.live.insert(g);
    return g;
}

void retireRendererGeneration(std::uint64_t g) {
    Generations& r = generations();
    std::lock_guard lock(r.mutex);
    r.live.erase(g);
}

bool isRendererGenerationAlive(std::uint64_t generation) {
    Generations& r = generations();
    std::lock_guard lock(r.mutex);
    return generation != 0 && r.live.count(generation) != 0;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, bool ownsWindow, SDL_Surface* surface,
                         bool headless)
    : renderer_(renderer), window_(window), ownsWindow_(ownsWindow), surface_(surface), headless_(headless) {
    generation_ = registerRendererGeneration();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    customBlendSupported_ = std::strcmp(info.name ? info.name : "", "software") != 0;
    // The bottom entry stands for the frame and has to exist before the size is set, because
    // frameFitChanged() writes to targets_.front().
    targets_.push_back(TargetState{});
    refreshFrameSize();
    vertices_.reserve(4096);
    indices_.reserve(6144);
    setCurrent(this);
}

SdlRenderer::~SdlRenderer() {
    if (current() == this) setCurrent(nullptr);
    // SDL_DestroyRenderer also frees the renderer's textures. Retiring the number tells
    // nativeFor() that such handles are gone and must not be destroyed again.
    retireRendererGeneration(generation_);
    SDL_DestroyRenderer(renderer_);
    // The surface and window go after the renderer that draws into them, and a window owned by the
    // host is left open.
    if (surface_) SDL_FreeSurface(surface_);
    if (window_ && ownsWindow_) SDL_DestroyWindow(window_);
}

SdlRenderer* SdlRenderer::currentSdl() {
    // Gives null when no renderer is current or when the current one is of another kind.
    return dynamic_cast<SdlRenderer*>(current());
}

// flush() passes pointers to the position, colour and texture coordinate inside the vertices, so a
// changed layout would make SDL read the wrong bytes.
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, color) == 8 && offsetof(Vertex, texCoord) == 12,
              "vertices are handed to SDL with their own strides");

std::string SdlRenderer::getBackendName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void SdlRenderer::refreshFrameSize() {
    int w = 0, h = 0;
    // When SDL cannot tell the output size, the surface drawn into supplies it.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && surface_) {
        w = surface_->w;
        h = surface_->h;
    }
    setFramePixels(w, h);
}

void SdlRenderer::frameFitChanged() {
    TargetState& frame = targets_.front();
    frame.projection = frameMapping();
    frame.size = designSize();
}

Size SdlRenderer::getDesignSize() const {
    // Inside a render target this is that target's size in points, not the frame's.
    return top().size;
}

// Resets what an unfinished frame may have left behind. The old batch is closed before the targets
// are popped, so the flush() in popRenderTarget() discards it instead of drawing it.
void SdlRenderer::beginFrame() {
    followWinSize();
    batchOpen_ = false;
    vertices_.clear();
    indices_.clear();
    while (targets_.size() > 1) popRenderTarget();
    targets_.front().clips.clear();
    stats_ = Stats{};
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (isLetterboxed()) {
        // Clears the whole output to black for the bars first, then clearTarget() fills just the
        // design area, and applyClip() keeps later drawing off the bars.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        clearTarget(clearColor_);
        applyClip();
    } else {
        // One pass when the design area fills the frame.
        auto channel = [](float v) {
            return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        SDL_SetRenderDrawColor(renderer_, channel(clearColor_.r), channel(clearColor_.g),
                               channel(clearColor_.b), channel(clearColor_.a));
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderer::endFrame() {
    // Must come first: it counts the last draw call before the statistics are copied, and
    // finishFrame() may destroy idle textures that an open batch would still refer to.
    flush();
    lastFrameStats_ = stats_;
    finishFrame();
    // Headless frames stay in the back buffer for readPixels; a window shows them. Without a
    // present the GL driver never completes its queued frames and keeps their memory (hundreds of
    // megabytes a minute): reading one pixel back makes it finish the frame.
    if (headless_) {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        return;
    }
    if (!pendingScreenshot_.empty()) {
        const std::string path = std::move(pendingScreenshot_);
        pendingScreenshot_.clear();
        // Read before the present, since the back buffer's content cannot be relied on after it.
        // The path was cleared above, so one request saves one frame.
        RefPtr<Image> shot(readPixels());
        if (shot) shot->saveToFile(path);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::releaseUploadedCopy(Texture2D& texture) {
    Texture2D::Native* n = texture.native();
    // Handles made by another renderer are left alone. After a release, nativeFor() uploads the
    // texture again the next time it is drawn.
    if (!n->texture || n->rendererGeneration != generation_) return false;
    SDL_DestroyTexture(n->texture);
    n->texture = nullptr;
    n->rendererGeneration = 0;
    return true;
}

// Returns the SDL texture for this renderer, uploading the pixels on first use, after a release or
// after a change of renderer. Null means there is nothing to draw with, and callers skip the draw.
SDL_Texture* SdlRenderer::nativeFor(Texture2D* texture) {
    if (!texture) return nullptr;
    markUsed(*texture);
    Texture2D::Native* n = texture->native();
    if (n->texture && n->rendererGeneration != generation_) {
        // If the renderer that made the handle still exists, the handle is destroyed. Otherwise
        // SDL freed it along with that renderer, and the pointer is just dropped.
        if (isRendererGenerationAlive(n->rendererGeneration)) SDL_DestroyTexture(n->texture);
        n->texture = nullptr;
    }
    if (!n->texture) {
        // A render target's content was drawn, not loaded, so there are no pixels to upload it
        // from.
        if (texture->isRenderTarget() || texture->getPixels().empty()) return nullptr;
        n->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture->getPixelsWide(), texture->getPixelsHigh());
        if (!n->texture) {
            log(LogLevel::Error, kModule, "cannot upload a %d x %d texture (%s)", texture->getPixelsWide(),
                texture->getPixelsHigh(), SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(n->texture, nullptr, texture->getPixels().data(), texture->getPixelsWide() * 4);
        texture->pixelsUploaded();  // SDL keeps its own copy for the life of this renderer
        n->rendererGeneration = generation_;
        // A new SDL texture has not been given a filter yet, so flush() must set it even if
        // linearApplied already matches.
        n->scaleModeApplied = false;
    }
    return n->texture;
}

bool SdlRenderer::createTargetTexture(Texture2D& texture) {
    Texture2D::Native* n = texture.native();
    n->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   texture.getPixelsWide(), texture.getPixelsHigh());
    if (!n->texture) {
        log(LogLevel::Error, kModule, "cannot create a %d x %d render target (%s)", texture.getPixelsWide(),
            texture.getPixelsHigh(), SDL_GetError());
        return false;
    }
    n->rendererGeneration = generation_;
    SDL_SetTextureBlendMode(n->texture, SDL_BLENDMODE_BLEND);
    // Start transparent: a fresh GPU texture holds whatever was in memory.
    flush();
    // The caller may be in the middle of drawing, so the target in use is put back afterwards, and
    // its clip is applied again because switching targets can change it.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, n->texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    applyClip();
    return true;
}

// Picks the SDL mode from the most specific case to the most general: plain copy, premultiplied
// colour, SDL's standard modes, and last a composed mode, or the nearest standard one where custom
// modes are not available.
SDL_BlendMode SdlRenderer::blendModeFor(const BlendFunc& b, bool premultiplied) {
    if (b.src == blend::ONE && b.dst == blend::ZERO) return SDL_BLENDMODE_NONE;
    if (premultiplied && customBlendSupported_ && b.src == blend::ONE) {
        // Premultiplied colour already contains its alpha, so it is added with factor ONE.
        // SRC_ALPHA would darken it a second time.
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, factorFor(b.dst, false),
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          factorFor(b.dst, false), SDL_BLENDOPERATION_ADD);
    }
    if ((b.src == blend::ONE || b.src == blend::SRC_ALPHA) && b.dst == blend::ONE_MINUS_SRC_ALPHA)
        return SDL_BLENDMODE_BLEND;
    if ((b.src == blend::ONE || b.src == blend::SRC_ALPHA) && b.dst == blend::ONE) return SDL_BLENDMODE_ADD;
    if (!customBlendSupported_) return nearestStandardMode(b);
    // Alpha keeps the usual "over" accumulation so render targets stay composable.
    const SDL_BlendFactor alphaSource = b.src == blend::ONE ? SDL_BLENDFACTOR_ONE : factorFor(b.src, true);
    return SDL_ComposeCustomBlendMode(factorFor(b.src, true), factorFor(b.dst, false), SDL_BLENDOPERATION_ADD,
                                      alphaSource, factorFor(b.dst, false), SDL_BLENDOPERATION_ADD);
}

// Call before appending vertices, because it may flush and empty the arrays. Draws are not
// reordered, so alternating between two textures gives one batch per change. flush() still reads
// the texture object, which therefore has to live until then.
void SdlRenderer::openBatch(Texture2D* texture, SDL_Texture* native, SDL_BlendMode mode) {
    if (batchOpen_ && (native != batchTexture_ || mode != batchBlend_)) flush();
    // A new batch counts as pixel-exact until a draw in it proves otherwise.
    if (!batchOpen_) batchExact_ = true;
    batchOpen_ = true;
    batchTexture_ = native;
    batchSource_ = texture;
    batchBlend_ = mode;
}

void SdlRenderer::toPixels(Vertex* first, int count) const {
    const Projection& p = top().projection;
    for (Vertex* v = first; v != first + count; ++v) {
        const float x = v->position.x, y = v->position.y;
        v->position.x = p.offsetX + x * p.scaleX;
        v->position.y = p.flipY ? p.offsetY + (p.height - y) * p.scaleY : p.offsetY + y * p.scaleY;
        // SDL refuses a whole batch when one texture coordinate leaves [0, 1], and a rectangle
        // given in points at a content scale such as 768/720 comes back as 1.0000001. Clamping
        // samples the edge texel, as GL's clamp-to-edge does on the GLES2 backend.
        v->texCoord.x = std::clamp(v->texCoord.x, 0.0f, 1.0f);
        v->texCoord.y = std::clamp(v->texCoord.y, 0.0f, 1.0f);
    }
    if (!splitsTurnedQuads()) return;
    // SDL's software renderer copies rectangles with their origin and size cut to whole pixels one
    // by one, which opens a gap where two pieces meet between pixels. Rounding every corner here
    // keeps shared edges on the same pixel.
    for (Vertex* v = first; v != first + count; ++v) {
        v->position.x = std::round(v->position.x);
        v->position.y = std::round(v->position.y);
    }
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, const BlendFunc& blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (blend.src == engine::blend::ZERO && blend.dst == engine::blend::ONE)
        return;  // leaves the target as it is
    SDL_Texture* native = nullptr;
    if (texture) {
        native = nativeFor(texture);
        if (!native) return;
    }
    SDL_BlendMode mode = blendModeFor(blend, texture && texture->hasPremultipliedAlpha());
    // Without custom modes, an opaque flat shape drawn with {ZERO, ONE_MINUS_SRC_ALPHA} (which
    // erases what it covers) is written as transparent pixels instead.
    const bool erase =
        !customBlendSupported_ && !texture && blend.src == engine::blend::ZERO &&
        blend.dst == engine::blend::ONE_MINUS_SRC_ALPHA &&
        std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 255; });
    if (erase) mode = SDL_BLENDMODE_NONE;
    openBatch(texture, native, mode);
    if (texture && batchExact_) {
        const bool quad = vertexCount == 4 && indexCount == 6 &&
                          isPixelExact(*reinterpret_cast<const Quad*>(vertices), *texture);
        batchExact_ = quad;
    }

    const int base = static_cast<int>(vertices_.size());
    vertices_.append(vertices, static_cast<std::size_t>(vertexCount));
    toPixels(vertices_.data() + base, vertexCount);
    if (erase)
        for (auto v = vertices_.begin() + base; v != vertices_.end(); ++v) v->color = Color4B(0, 0, 0, 0);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    stats_.triangles += indexCount / 3;
}

Quad* SdlRenderer::reserveQuads(Texture2D* texture, const BlendFunc& blend, int count) {
    if (!texture || count <= 0) return nullptr;
    if (blend.src == engine::blend::ZERO && blend.dst == engine::blend::ONE) return nullptr;
    if (splitsTurnedQuads()) return nullptr;  // turned frames need the per-quad path
    SDL_Texture* native = nativeFor(texture);
    if (!native) return nullptr;
    openBatch(texture, native, blendModeFor(blend, texture->hasPremultipliedAlpha()));
    reservedAt_ = vertices_.size();
    return reinterpret_cast<Quad*>(vertices_.grow(static_cast<std::size_t>(count) * 4));
}

void SdlRenderer::commitQuads(int written, bool exact) {
    const std::size_t quads = written > 0 ? static_cast<std::size_t>(written) : 0;
    vertices_.shrinkTo(reservedAt_ + quads * 4);
    toPixels(vertices_.data() + reservedAt_, static_cast<int>(quads * 4));
    const std::size_t at = indices_.size();
    indices_.resize(at + quads * 6);
    int* index = indices_.data() + at;
    for (std::size_t q = 0; q < quads; ++q, index += 6) {
        const int b = static_cast<int>(reservedAt_ + q * 4);
        index[0] = b;
        index[1] = index[4] = b + 1;
        index[2] = index[3] = b + 2;
        index[5] = b + 3;
    }
    batchExact_ = batchExact_ && exact;
    stats_.triangles += static_cast<int>(quads * 2);
}

void SdlRenderer::flush() {
    // A batch can be open without indices, for instance after commitQuads(0). There is nothing to
    // submit, but its state still has to be reset.
    if (!batchOpen_ || indices_.empty()) {
        batchOpen_ = false;
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (batchTexture_) {
        Texture2D::Native* n = batchSource_->native();
        // Linear filtering is used when the texture asks for smoothing and the batch is not
        // pixel-exact. With one texel per pixel, nearest sampling returns the texels unchanged.
        const bool linear = batchSource_->isAntiAliased() && !batchExact_;
        if (!n->scaleModeApplied || n->linearApplied != linear) {
            // The scale mode takes effect at once, also for draws SDL still queues: run those first.
            SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(batchTexture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            n->scaleModeApplied = true;
            n->linearApplied = linear;
        }
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    // Position, colour and texture coordinate are read from the same interleaved array, each with
    // the stride of a whole vertex. Flat shapes pass a null texture.
    auto submit = [this] {
        const Vertex* v = vertices_.data();
        return SDL_RenderGeometryRaw(renderer_, batchTexture_, &v->position.x, sizeof(Vertex),
                                     reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex),
                                     &v->texCoord.x, sizeof(Vertex), static_cast<int>(vertices_.size()),
                                     indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
    };
    if (submit() != 0) {
        // A custom mode the renderer refused: draw with the nearest standard one.
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        submit();
    }
    ++stats_.drawCalls;
    // Clearing keeps the capacity, so later batches need no new memory until they outgrow it.
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
}

SDL_Rect SdlRenderer::viewportRect() const {
    const PixelBox vp = viewportPixels();
    return SDL_Rect{vp.x, vp.y, vp.w, vp.h};
}

// Sets SDL's clip from the top target. The innermost rectangle is enough, because pushClipRect()
// has already cut it to the ones around it.
void SdlRenderer::applyClip() {
    const TargetState& t = top();
    if (!t.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, &t.clips.back());
    } else if (!t.texture && isLetterboxed()) {
        // Show-all: nothing is drawn over the letterbox bars.
        const SDL_Rect vp = viewportRect();
        SDL_RenderSetClipRect(renderer_, &vp);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    // Vertices already waiting belong under the old clip, so they are submitted before it changes.
    flush();
    TargetState& t = top();
    const Projection& p = t.projection;
    float x0 = p.offsetX + worldRect.getMinX() * p.scaleX;
    float x1 = p.offsetX + worldRect.getMaxX() * p.scaleX;
    float y0, y1;
    if (p.flipY) {
        // Pixel rows count downwards when flipY is set, so the rectangle's upper edge, its largest
        // y, gives the smaller pixel value.
        y0 = p.offsetY + (p.height - worldRect.getMaxY()) * p.scaleY;
        y1 = p.offsetY + (p.height - worldRect.getMinY()) * p.scaleY;
    } else {
        y0 = p.offsetY + worldRect.getMinY() * p.scaleY;
        y1 = p.offsetY + worldRect.getMaxY() * p.scaleY;
    }
    SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    // The edges are rounded and the width follows from them, so rectangles sharing an edge meet
    // exactly. From 10.4 to 20.6 this gives 10 to 21, a width of 11, where rounding 10.2 would
    // give 10.
    r.w = std::max(0, static_cast<int>(std::lround(x1)) - r.x);
    r.h = std::max(0, static_cast<int>(std::lround(y1)) - r.y);
    if (!t.clips.empty() || (!t.texture && isLetterboxed())) {
        // The outermost clip in a letterboxed frame is cut to the viewport, since it replaces the
        // viewport clip that protects the bars.
        const SDL_Rect enclosing = t.clips.empty() ? viewportRect() : t.clips.back();
        SDL_Rect both{};
        if (!SDL_IntersectRect(&enclosing, &r, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    // SDL treats an empty clip rectangle as "no clipping": keep one pixel outside the target.
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
    t.clips.push_back(r);
    applyClip();
}

void SdlRenderer::popClipRect() {
    flush();
    TargetState& t = top();
    // A pop without a matching push leaves the stack alone.
    if (!t.clips.empty()) t.clips.pop_back();
    applyClip();
}

bool SdlRenderer::pushRenderTarget(Texture2D* target) {
    if (!target || !target->isRenderTarget()) {
        log(LogLevel::Error, kModule, "pushRenderTarget needs a texture made with createRenderTarget");
        return false;
    }
    // A target's content cannot be uploaded again, so a handle from another renderer is refused
    // here rather than replaced as in nativeFor().
    SDL_Texture* native = target->native()->texture;
    if (!native || target->native()->rendererGeneration != generation_) {
        log(LogLevel::Error, kModule, "the render target belongs to another renderer: recreate it");
        return false;
    }
    // The waiting vertices were converted with the old target's projection and must be drawn
    // there.
    flush();
    TargetState state;
    state.texture = target;
    const float f = contentScale();
    // The size is kept in points: 300 pixels at content scale 1.5 are 200 points. The new entry
    // has no clips, and those of the outer target apply again after the pop.
    state.size = Size(target->getPixelsWide() / f, target->getPixelsHigh() / f);
    state.projection.scaleX = state.projection.scaleY = f;
    state.projection.height = state.size.height;
    state.projection.flipY = false;  // bottom row first, as GL render textures
    // Only the pointer is stored, so the texture has to stay alive until popRenderTarget().
    targets_.push_back(state);
    SDL_SetRenderTarget(renderer_, native);
    applyClip();
    return true;
}

void SdlRenderer::popRenderTarget() {
    // The frame's own entry is not popped, so top() stays valid however often this is called.
    if (targets_.size() <= 1) return;
    flush();
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, top().texture ? top().texture->native()->texture : nullptr);
    applyClip();
}

void SdlRenderer::clearTarget(const Color4F& color) {
    // Draws issued before the clear have to be submitted before it, or they would appear on top of
    // it.
    flush();
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    if (top().texture) {
        if (top().clips.empty()) {
            SDL_RenderClear(renderer_);
        } else {
            // SDL_RenderClear ignores the clip rectangle, so a clipped clear is done as a fill of
            // that rectangle.
            SDL_RenderFillRect(renderer_, &top().clips.back());
        }
        return;
    }
    const Rect vp = getViewportInPixels();
    SDL_FRect area{vp.origin.x, vp.origin.y, vp.size.width, vp.size.height};
    // In the frame just the design area is filled, which leaves the letterbox bars black.
    SDL_RenderFillRectF(renderer_, &area);
}

// Reads the target on top of the stack, or the frame when there is none. Rows come in the target's
// own order, which RenderTexture::newImage() turns round for its textures. Returns null when SDL
// cannot read.
Image* SdlRenderer::readPixels() {
    flush();
    int w = frameWidth(), h = frameHeight();
    if (top().texture) {
        w = top().texture->getPixelsWide();
        h = top().texture->getPixelsHigh();
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    applyClip();
    if (rc != 0) {
        log(LogLevel::Error, kModule, "cannot read the frame back (%s)", SDL_GetError());
        return nullptr;
    }
    return Image::createWithRawData(std::move(rgba), w, h);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    if (headless_) return Renderer::saveScreenshot(path);
    // For a window, true means the request was noted, not that a file exists: endFrame() writes
    // it. A second request before then replaces the first.
    pendingScreenshot_ = path;  // the back buffer is gone after present: take the next frame
    return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, RenderBackend backend) {
    const Uint32 flags =
        backend == RenderBackend::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    // Only Auto falls back to software; a backend asked for by name fails instead. The window
    // stays the caller's, as the false passed for ownsWindow below says.
    if (!r && backend == RenderBackend::Auto) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log(LogLevel::Error, kModule, "cannot create a renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, window, false, nullptr, false);
}

namespace {

RenderBackend gAutoBackend = RenderBackend::Auto;

RenderBackend resolveBackend(RenderBackend backend) {
    // If the stored default is Auto too, Auto comes back, and createOffscreen() then tries
    // acceleration before software.
    return backend != RenderBackend::Auto ? backend : gAutoBackend;
}

// Keeps the GL driver loaded for the life of the process: reloading it for every renderer is slow,
// and a driver unloaded at exit hides its allocations from leak checkers' suppressions.
void pinGlLibrary() {
    static bool pinned = false;
    // A failed load is tried again on the next call, while a successful one is not repeated.
    if (!pinned) pinned = SDL_GL_LoadLibrary(nullptr) == 0;
}

std::unique_ptr<Renderer> createAcceleratedOffscreen(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The hint counts only while video is being initialised, so a video driver the host has
        // already started is kept.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    }
    pinGlLibrary();
    SDL_Window* window =
        SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) return nullptr;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        // Until the SdlRenderer exists nothing else owns the window, so this path has to destroy
        // it.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, window, true, nullptr, true);
}

// Draws into a surface in memory and needs no window. On success the SdlRenderer owns both the
// surface and the SDL renderer and frees them in its destructor.
std::unique_ptr<Renderer> createSoftwareOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, nullptr, false, surface, true);
}

}  // namespace

void setAutoRenderBackend(RenderBackend backend) {
    gAutoBackend = backend;
}

RenderBackend resolveRenderBackend(RenderBackend backend) {
    return resolveBackend(backend);
}

// Resolves the backend, then tries it. Gles2 and Accelerated return null when they fail, while
// Auto goes on to the software renderer and logs the change as information rather than an error.
std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, RenderBackend backend) {
    if (width <= 0 || height <= 0) {
        log(LogLevel::Error, kModule, "offscreen frame of %d x %d pixels is empty", width, height);
        return nullptr;
    }
    const RenderBackend chosen = resolveBackend(backend);
    if (chosen == RenderBackend::Gles2) {
        std::unique_ptr<Renderer> gles = GlesRenderer::createOffscreen(width, height);
        if (!gles)
            log(LogLevel::Error, kModule, "no OpenGL ES 2 context without a display: see the line above");
        return gles;
    }
    std::unique_ptr<Renderer> renderer;
    if (chosen != RenderBackend::Software) {
        renderer = createAcceleratedOffscreen(width, height);
        if (!renderer) {
            log(chosen == RenderBackend::Auto ? LogLevel::Info : LogLevel::Error, kModule,
                "no accelerated offscreen renderer (%s)%s", SDL_GetError(),
                chosen == RenderBackend::Auto ? ": using the software renderer" : "");
            if (chosen == RenderBackend::Accelerated) return nullptr;
        }
    }
    // Reached with no renderer either because software was chosen or because Auto found no
    // acceleration.
    if (!renderer) renderer = createSoftwareOffscreen(width, height);
    if (!renderer) log(LogLevel::Error, kModule, "cannot create a software renderer (%s)", SDL_GetError());
    return renderer;
}

}  // namespace engine
