#include "app/GameColorLayerBase.h"

#include "app/GameAssert.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/Renderer.h"

GameColorLayerBase* GameColorLayerBase::create() {
    return engine::createWith<GameColorLayerBase>([](GameColorLayerBase& base) { return base.init(); });
}

GameColorLayerBase* GameColorLayerBase::create(const engine::Color4B& color) {
    return engine::createWith<GameColorLayerBase>(
        [&](GameColorLayerBase& layer) { return layer.initWithColor(color); });
}

GameColorLayerBase* GameColorLayerBase::create(const engine::Color4B& color, float width, float height) {
    return engine::createWith<GameColorLayerBase>(
        [&](GameColorLayerBase& layer) { return layer.initWithColor(color, width, height); });
}

bool GameColorLayerBase::init() {
    return initWithColor(engine::Color4B(0, 0, 0, 0));
}

bool GameColorLayerBase::initWithColor(const engine::Color4B& color) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool GameColorLayerBase::initWithColor(const engine::Color4B& color, float width, float height) {
    if (!GameLayerRGBA::init()) return false;
    // The corner colours are not multiplied by their alpha, so the blending has to do it.
    blendFunc_ = engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The qualified calls bypass this class's overrides; the single updateColor() below then
    // covers colour and opacity together.
    GameLayerRGBA::setColor(engine::Color3B(color.r, color.g, color.b));
    GameLayerRGBA::setOpacity(color.a);
    setContentSize(engine::Size(width, height));
    updateColor();
    return true;
}

// The corner order matters: the index list in draw() relies on it.
void GameColorLayerBase::setContentSize(const engine::Size& size) {
    corners_[0] = engine::Vec2(0, 0);
    corners_[1] = engine::Vec2(size.width, 0);
    corners_[2] = engine::Vec2(0, size.height);
    corners_[3] = engine::Vec2(size.width, size.height);
    GameLayerRGBA::setContentSize(size);
}

// Goes through setContentSize() so that the corners and the content size stay equal.
void GameColorLayerBase::changeWidth(float width) {
    setContentSize(engine::Size(width, getContentSize().height));
}

void GameColorLayerBase::changeHeight(float height) {
    setContentSize(engine::Size(getContentSize().width, height));
}

void GameColorLayerBase::changeWidthAndHeight(float width, float height) {
    setContentSize(engine::Size(width, height));
}

void GameColorLayerBase::updateColor() {
    const engine::Color3B& c = getDisplayedColor();
    // Bytes become fractions of 1: a channel of 51 gives 0.2.
    const engine::Color4F corner(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f);
    for (engine::Color4F& color : cornerColors_) color = corner;
}

// The base runs first, so that updateColor() reads the displayed colour after the change.
void GameColorLayerBase::setColor(const engine::Color3B& color) {
    GameLayerRGBA::setColor(color);
    updateColor();
}

void GameColorLayerBase::setOpacity(std::uint8_t opacity) {
    GameLayerRGBA::setOpacity(opacity);
    updateColor();
}

void GameColorLayerBase::updateDisplayedColor(const engine::Color3B& parentColor) {
    GameLayerRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void GameColorLayerBase::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    GameLayerRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void GameColorLayerBase::draw() {
    engine::Renderer* renderer = engine::Renderer::current();
    GAME_ASSERT_AT("GameColorLayerBase", renderer != nullptr, "GameLayerBase", "draw", 647);
    // Still needed after the assertion, which only logs and carries on.
    if (renderer == nullptr) return;
    const engine::AffineTransform& toWorld = getWorldTransform();
    engine::Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // Corners are kept in the layer's space and transformed at each draw, so moving the layer
        // needs no rebuild.
        vertices[i].position = toWorld.apply(corners_[i]);
        vertices[i].color = engine::Color4B(cornerColors_[i]);
    }
    // Triangles 0-1-2 and 2-1-3 share the diagonal from bottom-right to top-left and cover the
    // rectangle without overlap.
    static const int kStrip[6] = {0, 1, 2, 2, 1, 3};  // the four corners as one strip
    renderer->drawTriangles(nullptr, vertices, 4, kStrip, 6, blendFunc_);
}
