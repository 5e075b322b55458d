#include "engine/core/Types.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// Each pair is the source factor followed by the destination factor: {ONE, ZERO} overwrites what
// was drawn before, while a destination factor of ONE adds to it.
const BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};

const AffineTransform AffineTransform::IDENTITY{};

namespace {
std::uint8_t toByte(float channel) {
    // Clamping keeps out-of-range channels from wrapping in the cast, and adding 0.5 rounds
    // instead of truncating: 0.5 becomes 128, 1.0 becomes 255.5 and is cut to 255.
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

Vec2 Vec2::getNormalized() const {
    const float len = length();
    // A zero vector has no direction; the unit x vector is returned instead of dividing by zero.
    if (len == 0.0f) return {1.0f, 0.0f};
    return {x / len, y / len};
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Rotates the offset from the pivot, then adds the pivot back: (2, 0) around (1, 0) by a
    // quarter turn has offset (1, 0), which turns into (0, 1) and gives (1, 1).
    const Vec2 offset = *this - pivot;
    return {pivot.x + offset.x * c - offset.y * s, pivot.y + offset.x * s + offset.y * c};
}

float distance(const Vec2& a, const Vec2& b) {
    return a.distance(b);
}
Vec2 rotateByAngle(const Vec2& point, const Vec2& pivot, float radians) {
    return point.rotateByAngle(pivot, radians);
}
float angleOf(const Vec2& v) {
    return v.getAngle();
}
float angleBetween(const Vec2& a, const Vec2& b) {
    // Neither vector needs unit length: cross and dot both scale with the product of the lengths,
    // which atan2 cancels.
    return std::atan2(a.cross(b), a.dot(b));
}
Vec2 normalize(const Vec2& v) {
    return v.getNormalized();
}
Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return a.lerp(b, t);
}
Vec2 forAngle(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

Rect Rect::unionWithRect(const Rect& r) const {
    // An empty rectangle still counts as a point: joining ZERO with (10, 10, 5, 5) gives (0, 0,
    // 15, 15).
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Under rotation or skew any corner can become the outermost one, so all four are mapped and
    // the result is their axis-aligned bounding box. A unit square turned by 45 degrees yields a
    // box about 1.41 wide.
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get IDENTITY and no other sign
    // of it.
    if (det == 0.0f) return IDENTITY;
    const float inv = 1.0f / det;
    // For scale 2 with tx 10, det is 4 and inv 0.25, giving scale 0.5 and tx -5: x = 1 maps to 12
    // and back to 1.
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

AffineTransform AffineTransform::translated(float dx, float dy) const {
    // The offset passes through the linear part, so it acts before the existing transform: with
    // scale 2, a dx of 3 moves tx by 6.
    return {a, b, c, d, tx + a * dx + c * dy, ty + b * dx + d * dy};
}

AffineTransform AffineTransform::rotated(float radians) const {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    // The rotation also acts on the point before the existing transform, which is why tx and ty
    // stay as they are.
    return {a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty};
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return {a * sx, b * sx, c * sy, d * sy, tx, ty};
}

bool AffineTransform::operator==(const AffineTransform& o) const {
    // Compares exactly, so two transforms that differ only by rounding are unequal.
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

}  // namespace engine
