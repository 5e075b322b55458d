#include "engine/draw/Renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "TextureNative.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {
Renderer* currentRenderer = nullptr;
// Frames are drawn on the main thread only; the counters are plain.
std::uint64_t finishedFrames = 0;
int textureIdleFrames = Renderer::kDefaultTextureIdleFrames;
// The sweep looks at the cache about once a second (every frame when the idle time is shorter).
constexpr int kSweepEveryFrames = 60;

// Hands freed pages back to the system: pictures are big blocks in the middle of the heap, which
// the allocator keeps for itself otherwise.
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace

Renderer::~Renderer() = default;

void Renderer::setTextureIdleFrames(int frames) {
    textureIdleFrames = std::max(0, frames);
}

int Renderer::getTextureIdleFrames() {
    return textureIdleFrames;
}

std::uint64_t Renderer::frameNumber() {
    return finishedFrames;
}

void Renderer::markUsed(Texture2D& texture) {
    texture.native()->lastUsedFrame = finishedFrames;
}

void Renderer::finishFrame() {
    ++finishedFrames;
    if (textureIdleFrames <= 0 || finishedFrames % std::min(kSweepEveryFrames, textureIdleFrames) != 0)
        return;
    bool freed = false;
    TextureCache::getInstance()->forEachTexture([&](Texture2D& texture) {
        // Only pictures that can be read from their file again; render targets and pixels made in
        // memory have no other copy.
        if (texture.isRenderTarget() || texture.getSourceFile().empty()) return;
        if (finishedFrames - texture.native()->lastUsedFrame < static_cast<std::uint64_t>(textureIdleFrames))
            return;
        if (releaseUploadedCopy(texture)) freed = true;
        if (texture.holdsPixels() && texture.releasePixels()) freed = true;
    });
    if (freed) returnFreedMemory();
}

bool Renderer::isPixelExact(const Quad& quad, const Texture2D& texture) const {
    constexpr float kEpsilon = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kEpsilon; };
    auto whole = [](float v) { return std::fabs(v - std::round(v)) <= kEpsilon; };
    const PixelMapping m = pixelMapping();
    auto pixel = [&m](const Vec2& p) {
        return Vec2(m.offsetX + p.x * m.scaleX,
                    m.flipY ? m.offsetY + (m.height - p.y) * m.scaleY : m.offsetY + p.y * m.scaleY);
    };
    const float w = static_cast<float>(texture.getPixelsWide()),
                h = static_cast<float>(texture.getPixelsHigh());
    auto texel = [w, h](const Vertex& v) { return Vec2(v.texCoord.x * w, v.texCoord.y * h); };
    const Vec2 bl = pixel(quad.bl.position), br = pixel(quad.br.position), tl = pixel(quad.tl.position),
               tr = pixel(quad.tr.position);
    // An axis-aligned rectangle on the screen...
    if (!same(bl.y, br.y) || !same(tl.y, tr.y) || !same(bl.x, tl.x) || !same(br.x, tr.x)) return false;
    const Vec2 tbl = texel(quad.bl), tbr = texel(quad.br), ttl = texel(quad.tl), ttr = texel(quad.tr);
    const Vec2 alongX = tbr - tbl, alongY = ttl - tbl;
    // ...showing a texture rectangle (straight or turned by a quarter)...
    if (!same(ttr.x, tbl.x + alongX.x + alongY.x) || !same(ttr.y, tbl.y + alongX.y + alongY.y)) return false;
    const bool straight = same(alongX.y, 0) && same(alongY.x, 0);
    const bool turned = same(alongX.x, 0) && same(alongY.y, 0);
    if (!straight && !turned) return false;
    // ...one texel a pixel...
    const float width = std::fabs(br.x - bl.x), height = std::fabs(tl.y - bl.y);
    if (width < kEpsilon || height < kEpsilon) return false;
    if (!same(std::fabs(alongX.x + alongX.y), width) || !same(std::fabs(alongY.x + alongY.y), height))
        return false;
    // ...with its corners on whole pixels and whole texels.
    return whole(bl.x) && whole(bl.y) && whole(tr.x) && whole(tr.y) && whole(tbl.x) && whole(tbl.y) &&
           whole(ttr.x) && whole(ttr.y);
}

Renderer* Renderer::current() {
    return currentRenderer;
}
void Renderer::setCurrent(Renderer* renderer) {
    currentRenderer = renderer;
}

Vec2 Renderer::designToFrame(const Vec2& point) const {
    const Rect vp = getViewportInPixels();
    const Size design = getDesignSize();
    const float sx = vp.size.width / design.width;
    const float sy = vp.size.height / design.height;
    return Vec2(vp.origin.x + point.x * sx, vp.origin.y + (design.height - point.y) * sy);
}

Vec2 Renderer::frameToDesign(const Vec2& pixel) const {
    const Rect vp = getViewportInPixels();
    const Size design = getDesignSize();
    const float sx = vp.size.width / design.width;
    const float sy = vp.size.height / design.height;
    return Vec2((pixel.x - vp.origin.x) / sx, design.height - (pixel.y - vp.origin.y) / sy);
}

void Renderer::drawQuad(Texture2D* texture, const Quad& quad, const BlendFunc& blend) {
    static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
    if (texture && splitsTurnedQuads() && quad.bl.texCoord.x == quad.br.texCoord.x &&
        quad.bl.texCoord.y != quad.br.texCoord.y) {
        // A quad whose texture runs across it (a frame stored turned in its sheet): drawn as four
        // triangles around its centre, which every rasteriser maps the same way.
        static constexpr int kFan[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
        Vertex v[5] = {quad.bl, quad.br, quad.tl, quad.tr, quad.bl};
        v[4].position = (quad.bl.position + quad.tr.position) * 0.5f;
        v[4].texCoord = (quad.bl.texCoord + quad.tr.texCoord) * 0.5f;
        drawTriangles(texture, v, 5, kFan, 12, blend);
        return;
    }
    drawTriangles(texture, &quad.bl, 4, kIndices, 6, blend);
}

void Renderer::drawSolidQuad(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) {
    Quad q;
    q.bl = {corners[0], color, {}};
    q.br = {corners[1], color, {}};
    q.tl = {corners[2], color, {}};
    q.tr = {corners[3], color, {}};
    drawQuad(nullptr, q, blend);
}

bool Renderer::saveScreenshot(const std::string& path) {
    RefPtr<Image> frame(readPixels());
    if (!frame) return false;
    return frame->saveToFile(path);
}

Renderer::PixelMapping Renderer::showAllMapping(const Size& design, int frameWidth, int frameHeight) {
    const float scale = std::min(frameWidth / design.width, frameHeight / design.height);
    PixelMapping m;
    m.scaleX = m.scaleY = scale;
    m.offsetX = (frameWidth - design.width * scale) * 0.5f;
    m.offsetY = (frameHeight - design.height * scale) * 0.5f;
    m.height = design.height;
    m.flipY = true;
    return m;
}

}  // namespace engine
