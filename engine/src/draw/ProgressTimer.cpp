#include "engine/draw/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/CreateHelper.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.283185307179586f;

// Angle of `v` measured clockwise from straight up, in [0, 2 pi).
float clockwiseFromUp(const Vec2& v) {
    // Passing x before y makes up the zero direction and clockwise positive: (1, 0) gives pi/2,
    // while (-1, 0) gives -pi/2 and is lifted to 3 pi/2.
    float a = std::atan2(v.x, v.y);
    if (a < 0) a += kTwoPi;
    return a;
}

// Where the ray from `m` (inside the unit square) at clockwise angle `a` leaves the square.
Vec2 exitPoint(const Vec2& m, float a) {
    const Vec2 d(std::sin(a), std::cos(a));
    // The nearest side the ray heads for wins. The 1e-6 limits skip sides almost parallel to it,
    // which would divide by zero. From (0.5, 0.5) at angle 0 just the top side counts: t = 0.5,
    // giving (0.5, 1).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return m + d * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer& p) { return p.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // A null sprite leaves the old content size in place.
    if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

Vertex ProgressTimer::vertexAt(const Quad& q, const Vec2& p, const Color4B& color) const {
    // Bilinear in the sprite's quad: p = (0, 0) is its bottom-left corner, (1, 1) the top-right.
    auto mix = [&](const Vec2& bl, const Vec2& br, const Vec2& tl, const Vec2& tr) {
        const Vec2 bottom = bl + (br - bl) * p.x;
        const Vec2 top = tl + (tr - tl) * p.x;
        return bottom + (top - bottom) * p.y;
    };
    Vertex v;
    v.position = getWorldTransform().apply(mix(q.bl.position, q.br.position, q.tl.position, q.tr.position));
    v.texCoord = mix(q.bl.texCoord, q.br.texCoord, q.tl.texCoord, q.tr.texCoord);
    v.color = color;
    return v;
}

void ProgressTimer::draw() {
    if (!sprite_ || !sprite_->getTexture() || !Renderer::current() || percentage_ <= 0.0f) return;
    if (type_ == Type::BAR)
        drawBar();
    else
        drawRadial();
}

void ProgressTimer::drawBar() {
    const float alpha = percentage_ / 100.0f;
    // A change rate of 0 keeps that axis at full size and 1 makes it follow the percentage. At 25%
    // with rate (1, 0), half is (0.125, 0.5).
    const Vec2 half((1.0f - barChangeRate_.x + alpha * barChangeRate_.x) * 0.5f,
                    (1.0f - barChangeRate_.y + alpha * barChangeRate_.y) * 0.5f);
    Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
    // Keep the bar inside the sprite, sliding it rather than cutting it.
    if (lo.x < 0) {
        // With midpoint x = 0 and half 0.125, the bar -0.125..0.125 becomes 0..0.25, so its width
        // still matches the percentage.
        hi.x -= lo.x;
        lo.x = 0;
    }
    if (hi.x > 1) {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0) {
        hi.y -= lo.y;
        lo.y = 0;
    }
    if (hi.y > 1) {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }
    const Quad sq = sprite_->localQuad();
    const Color4B color(
        sprite_->getDisplayedColor(),
        static_cast<std::uint8_t>(sprite_->getDisplayedOpacity() * getDisplayedOpacity() / 255));
    auto drawPart = [&](Vec2 a, Vec2 b) {
        // Drops empty pieces, such as the strips around a reversed bar that still has full height.
        if (b.x - a.x <= 1e-6f || b.y - a.y <= 1e-6f) return;
        Quad q;
        q.bl = vertexAt(sq, Vec2(a.x, a.y), color);
        q.br = vertexAt(sq, Vec2(b.x, a.y), color);
        q.tl = vertexAt(sq, Vec2(a.x, b.y), color);
        q.tr = vertexAt(sq, Vec2(b.x, b.y), color);
        Renderer::current()->drawQuad(sprite_->getTexture(), q, sprite_->getBlendFunc());
    };
    if (!reverse_) {
        drawPart(lo, hi);
        return;
    }
    // Reversed: everything the forward bar leaves uncovered.
    drawPart(Vec2(0, 0), Vec2(1, lo.y));
    // The strips below and above take the full width, so the side pieces stop at the bar's height.
    // Overlapping pieces would blend translucent pixels twice.
    drawPart(Vec2(0, hi.y), Vec2(1, 1));
    drawPart(Vec2(0, lo.y), Vec2(lo.x, hi.y));
    drawPart(Vec2(hi.x, lo.y), Vec2(1, hi.y));
}

void ProgressTimer::drawRadial() {
    const float sweep = percentage_ / 100.0f * kTwoPi;
    const Vec2 m = midpoint_;
    // Corners in clockwise order with their angles; a reversed timer sweeps counter-clockwise,
    // which is the clockwise sweep of the mirrored angles.
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        float a = clockwiseFromUp(c - m);
        // Angle 0 stays 0, because mirroring it would give 2 pi and move that corner from the
        // start of the sweep to its end.
        if (reverse_) a = a == 0 ? 0 : kTwoPi - a;
        corners.emplace_back(a, c);
    }
    // The rim has to follow the sweep, and mirroring has turned the corner order round.
    std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
    auto angleToPoint = [&](float a) { return exitPoint(m, reverse_ ? kTwoPi - a : a); };

    std::vector<Vec2> rim;
    // The rim runs from straight above the midpoint, through the corners already passed, to the
    // end of the sweep. At 30% from the centre the sweep is 108 degrees, so just the corner at 45
    // degrees is added.
    rim.push_back(angleToPoint(0));
    for (const auto& [a, c] : corners)
        if (a > 0 && a < sweep) rim.push_back(c);
    rim.push_back(angleToPoint(std::min(sweep, kTwoPi - 1e-5f)));
    // The end angle is held just short of a full turn, so a complete timer reuses the first point
    // to close without a gap.
    if (percentage_ >= 100.0f) rim.back() = rim.front();

    const Quad sq = sprite_->localQuad();
    const Color4B color(
        sprite_->getDisplayedColor(),
        static_cast<std::uint8_t>(sprite_->getDisplayedOpacity() * getDisplayedOpacity() / 255));
    std::vector<Vertex> vertices;
    vertices.push_back(vertexAt(sq, m, color));
    for (const Vec2& p : rim) vertices.push_back(vertexAt(sq, p, color));
    std::vector<int> indices;
    // A fan around vertex 0, the midpoint: three rim points give the triangles 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    Renderer::current()->drawTriangles(sprite_->getTexture(), vertices.data(),
                                       static_cast<int>(vertices.size()), indices.data(),
                                       static_cast<int>(indices.size()), sprite_->getBlendFunc());
}

}  // namespace engine
