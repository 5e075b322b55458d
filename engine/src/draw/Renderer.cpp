#include "engine/draw/Renderer.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"

namespace engine {
namespace {
Renderer* currentRenderer = nullptr;
}

Renderer::~Renderer() = default;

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

}  // namespace engine
