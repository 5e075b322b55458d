/*
 * Paints shapes pixel by pixel into an RGBA image that starts out fully transparent. Each shape
 * method walks a box slightly larger than the shape, works out how much of a pixel is covered,
 * picks a gradient colour and hands both to blend, which does the compositing. Circles and rounded
 * rectangles get coverage from a signed distance, the star from counted sample points. The two
 * copy methods bypass blend and overwrite pixels, alpha included.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Color4B;
using engine::Color4F;

namespace {

Color4F mix(const Color4F& a, const Color4F& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color4F(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                   a.a + (b.a - a.a) * t);
}

// Turns a signed distance in pixels from the pixel's centre to an edge (negative inside) into
// coverage, as a ramp one pixel wide: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float coverageOf(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    image_ = engine::Image::createWithRawData(
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0), width, height);
}

// Pixels outside the image are dropped here, so the shape loops may run over the border without
// clipping.
void Canvas::blend(int x, int y, const Color4F& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    const Color4B d = image_->getPixel(x, y);
    const float sa = color.a * std::min(coverage, 1.0f);
    const float da = d.a / 255.0f;
    // Source-over with straight (not premultiplied) alpha. The colour sum is divided by the
    // resulting alpha, so a zero result has to leave first. White at coverage 0.5 over opaque
    // black gives sa 0.5, outA 1 and a channel of 127.5, rounded to 128.
    const float outA = sa + da * (1 - sa);
    if (outA <= 0) return;
    auto channel = [&](float s, std::uint8_t dc) {
        return static_cast<std::uint8_t>(
            std::lround(std::clamp((s * sa + dc / 255.0f * da * (1 - sa)) / outA, 0.0f, 1.0f) * 255));
    };
    image_->setPixel(x, y,
                     Color4B(channel(color.r, d.r), channel(color.g, d.g), channel(color.b, d.b),
                             static_cast<std::uint8_t>(std::lround(outA * 255))));
}

void Canvas::fillCircle(float cx, float cy, float radius, const Color4F& inner, const Color4F& outer) {
    // The extra pixel around the radius leaves room for the soft rim. Distances are taken from
    // pixel centres, hence the added 0.5. The radius must be above zero because the gradient
    // divides by it.
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            blend(x, y, mix(inner, outer, d / radius), coverageOf(d - radius));
        }
}

void Canvas::strokeCircle(float cx, float cy, float radius, float width, const Color4F& color) {
    const float outer = radius + width / 2;
    for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y)
        for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
            // Distance to the ring's middle line less half the width, so the band is negative
            // inside. Radius 26 with width 10 covers 21 to 31.
            const float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius) - width / 2;
            blend(x, y, color, coverageOf(d));
        }
}

float Canvas::roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2;
    // Folds the point into one quadrant and measures it against the rectangle shrunk by r;
    // subtracting r at the end rounds the corners. For a 46 x 46 box at (1, 1) with r 12, the
    // centre gives -11 - 12 = -23, and the corner point (1, 1) gives hypot(12, 12) - 12, about 5,
    // so it lies outside.
    const float qx = std::fabs(px - cx) - (w / 2 - r);
    const float qy = std::fabs(py - cy) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, const Color4F& top,
                           const Color4F& bottom) {
    for (int py = static_cast<int>(y) - 1; py <= static_cast<int>(y + h) + 1; ++py)
        for (int px = static_cast<int>(x) - 1; px <= static_cast<int>(x + w) + 1; ++px) {
            const float d = roundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            blend(px, py, mix(top, bottom, (py + 0.5f - y) / h), coverageOf(d));
        }
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float width,
                             const Color4F& color) {
    for (int py = static_cast<int>(y) - 2; py <= static_cast<int>(y + h) + 2; ++py)
        for (int px = static_cast<int>(x) - 2; px <= static_cast<int>(x + w) + 2; ++px) {
            // Adding half the width moves the band inwards, so the outline stays within the
            // rectangle. With width 3 it covers distances -3 to 0.
            const float d =
                std::fabs(roundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius) + width / 2) -
                width / 2;
            blend(px, py, color, coverageOf(d));
        }
}

void Canvas::fillStar(float cx, float cy, float outer, float inner, const Color4F& centre,
                      const Color4F& tips) {
    // Point-in-polygon with 4x4 supersampling for smooth edges.
    std::vector<engine::Vec2> points;
    // Ten corners alternate between the outer and inner radius, 36 degrees apart. The start at -90
    // degrees points the first tip up, because rows count downwards.
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707963f + i * 0.6283185f;
        const float r = i % 2 ? inner : outer;
        points.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    // Even-odd test: each polygon edge crossed to the right of the point flips the result. The
    // comparison of the two y values also skips horizontal edges, which would otherwise divide by
    // zero.
    auto inside = [&](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto& a = points[i];
            const auto& b = points[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y)
        for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
            // Counts how many of 16 sample points lie in the star; 8 hits give a coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            if (!hits) continue;
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            blend(x, y, mix(centre, tips, d / outer), hits / 16.0f);
        }
}

// Replaces the target pixels instead of blending, so transparent source pixels also erase what was
// there. No clipping happens here, unlike in blend; the source should fit at (x, y).
void Canvas::copyFrom(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy)
        for (int sx = 0; sx < source.width_; ++sx)
            image_->setPixel(x + sx, y + sy, source.image_->getPixel(sx, sy));
}

void Canvas::copyTurnedFrom(const Canvas& source, int x, int y) {
    // Turning clockwise: the source's left column becomes the top row.
    for (int sy = 0; sy < source.height_; ++sy)
        for (int sx = 0; sx < source.width_; ++sx)
            image_->setPixel(x + (source.height_ - 1 - sy), y + sx, source.image_->getPixel(sx, sy));
}
