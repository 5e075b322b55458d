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
// Each thread that draws (or loads pictures) has its own renderer; frames are drawn on that thread
// only, so the counter is plain.
thread_local Renderer* currentRenderer = nullptr;
thread_local std::uint64_t finishedFrames = 0;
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
    return pixelExactTest(texture)(quad);
}

Renderer::PixelExactTest Renderer::pixelExactTest(const Texture2D& texture) const {
    return PixelExactTest(pixelMapping(), static_cast<float>(texture.getPixelsWide()),
                          static_cast<float>(texture.getPixelsHigh()));
}

Renderer::PixelExactTest::PixelExactTest(const PixelMapping& m, float texelsWide, float texelsHigh)
    : scaleX_(m.scaleX),
      offsetX_(m.offsetX),
      scaleY_(m.flipY ? -m.scaleY : m.scaleY),
      offsetY_(m.flipY ? m.offsetY + m.height * m.scaleY : m.offsetY),
      texelsWide_(texelsWide),
      texelsHigh_(texelsHigh) {}

namespace {
constexpr float kExactEpsilon = 1e-3f;

// The tests below combine with & rather than && : a batch node asks for every sprite, and
// straight-line arithmetic costs less than the branches it would save.
bool same(float a, float b) {
    return std::fabs(a - b) <= kExactEpsilon;
}

// Within the tolerance of a whole number. Adding and taking away 1.5 * 2^23 rounds a float of
// less than 2^22 to a whole number without a call; nothing drawn lies that far out.
bool whole(float v) {
    constexpr float kRound = 12582912.0f;
    const float nearest = (v + kRound) - kRound;
    return (std::fabs(v) < 4.0e6f) & (std::fabs(v - nearest) <= kExactEpsilon);
}
}  // namespace

Renderer::PixelExactTest::TexelFrame Renderer::PixelExactTest::texelFrame(const Quad& quad, float texelsWide,
                                                                          float texelsHigh) {
    const float uBl = quad.bl.texCoord.x * texelsWide, vBl = quad.bl.texCoord.y * texelsHigh;
    const float uBr = quad.br.texCoord.x * texelsWide, vBr = quad.br.texCoord.y * texelsHigh;
    const float uTl = quad.tl.texCoord.x * texelsWide, vTl = quad.tl.texCoord.y * texelsHigh;
    const float uTr = quad.tr.texCoord.x * texelsWide, vTr = quad.tr.texCoord.y * texelsHigh;
    const float alongXu = uBr - uBl, alongXv = vBr - vBl, alongYu = uTl - uBl, alongYv = vTl - vBl;
    TexelFrame frame;
    frame.across = std::fabs(alongXu + alongXv);
    frame.up = std::fabs(alongYu + alongYv);
    const bool straight = same(alongXv, 0) & same(alongYu, 0);
    const bool turned = same(alongXu, 0) & same(alongYv, 0);
    frame.aligned = same(uTr, uBl + alongXu + alongYu) & same(vTr, vBl + alongXv + alongYv) &
                    (straight | turned) & whole(uBl) & whole(vBl) & whole(uTr) & whole(vTr);
    return frame;
}

bool Renderer::PixelExactTest::operator()(float left, float bottom, float right, float top,
                                          const TexelFrame& frame) const {
    const float blX = offsetX_ + left * scaleX_, blY = offsetY_ + bottom * scaleY_;
    const float trX = offsetX_ + right * scaleX_, trY = offsetY_ + top * scaleY_;
    const float width = std::fabs(trX - blX), height = std::fabs(trY - blY);
    return frame.aligned & (width >= kExactEpsilon) & (height >= kExactEpsilon) & same(frame.across, width) &
           same(frame.up, height) & whole(blX) & whole(blY) & whole(trX) & whole(trY);
}

bool Renderer::PixelExactTest::operator()(const Quad& quad) const {
    const float blX = offsetX_ + quad.bl.position.x * scaleX_, blY = offsetY_ + quad.bl.position.y * scaleY_;
    const float brX = offsetX_ + quad.br.position.x * scaleX_, brY = offsetY_ + quad.br.position.y * scaleY_;
    const float tlX = offsetX_ + quad.tl.position.x * scaleX_, tlY = offsetY_ + quad.tl.position.y * scaleY_;
    const float trX = offsetX_ + quad.tr.position.x * scaleX_, trY = offsetY_ + quad.tr.position.y * scaleY_;
    // An axis-aligned rectangle on the screen...
    bool exact = same(blY, brY) & same(tlY, trY) & same(blX, tlX) & same(brX, trX);
    const float uBl = quad.bl.texCoord.x * texelsWide_, vBl = quad.bl.texCoord.y * texelsHigh_;
    const float uBr = quad.br.texCoord.x * texelsWide_, vBr = quad.br.texCoord.y * texelsHigh_;
    const float uTl = quad.tl.texCoord.x * texelsWide_, vTl = quad.tl.texCoord.y * texelsHigh_;
    const float uTr = quad.tr.texCoord.x * texelsWide_, vTr = quad.tr.texCoord.y * texelsHigh_;
    const float alongXu = uBr - uBl, alongXv = vBr - vBl, alongYu = uTl - uBl, alongYv = vTl - vBl;
    // ...showing a texture rectangle (straight or turned by a quarter)...
    exact &= same(uTr, uBl + alongXu + alongYu) & same(vTr, vBl + alongXv + alongYv);
    const bool straight = same(alongXv, 0) & same(alongYu, 0);
    const bool turned = same(alongXu, 0) & same(alongYv, 0);
    exact &= straight | turned;
    // ...one texel a pixel...
    const float width = std::fabs(brX - blX), height = std::fabs(tlY - blY);
    exact &= (width >= kExactEpsilon) & (height >= kExactEpsilon);
    exact &= same(std::fabs(alongXu + alongXv), width) & same(std::fabs(alongYu + alongYv), height);
    // ...with its corners on whole pixels and whole texels.
    return exact & whole(blX) & whole(blY) & whole(trX) & whole(trY) & whole(uBl) & whole(vBl) & whole(uTr) &
           whole(vTr);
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
