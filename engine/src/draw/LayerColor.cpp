#include "engine/draw/LayerColor.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createWith<LayerColor>([](LayerColor& l) { return l.init(); });
}
LayerColor* LayerColor::create(const Color4B& color) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(color); });
}
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    // The window size is read once, at this call, and becomes the fixed size of the layer.
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor4B(color);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}
void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}
void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::setColor4B(const Color4B& color) {
    // White corners leave the node colour unchanged when draw() multiplies them. This also
    // discards earlier corner colours, so setCornerColor() has to be called after this.
    for (auto& c : corners_) c = Color4B::WHITE;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void LayerColor::setCornerColor(Corner corner, const Color4B& color) {
    corners_[corner] = color;
}

void LayerColor::draw() {
    Renderer* renderer = Renderer::current();
    const Size size = getContentSize();
    // A layer without an area, or drawn while there is no renderer, is skipped.
    if (!renderer || size.width <= 0 || size.height <= 0) return;
    const AffineTransform& world = getWorldTransform();
    const Color3B& tint = getDisplayedColor();
    const int opacity = getDisplayedOpacity();
    // Multiplies in int and truncates: 255 leaves the other factor as it is, and 128 with 128
    // gives 16384 / 255 = 64.
    auto shade = [&](const Color4B& c) {
        return Color4B(
            static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
            static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * opacity / 255));
    };
    // The corners are transformed here, so the quad also follows rotation and skew of the layer.
    Quad q;
    q.bl = {world.apply(Vec2(0, 0)), shade(corners_[BOTTOM_LEFT]), {}};
    q.br = {world.apply(Vec2(size.width, 0)), shade(corners_[BOTTOM_RIGHT]), {}};
    q.tl = {world.apply(Vec2(0, size.height)), shade(corners_[TOP_LEFT]), {}};
    q.tr = {world.apply(Vec2(size.width, size.height)), shade(corners_[TOP_RIGHT]), {}};
    // The null texture selects plain colour, which is why the texture coordinates above are left
    // empty.
    renderer->drawQuad(nullptr, q, blendFunc_);
}

}  // namespace engine
