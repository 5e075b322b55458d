#include "app/FitScene.h"

#include <algorithm>

#include <memory>
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonScope.h"

FitScene* FitScene::instance() {
    static engine::ScopedSlot<std::unique_ptr<FitScene>> slot;
    return &slot.instance([] { return new FitScene(); });
}

// Assigns into the existing object, so pointers from instance() stay valid.
void FitScene::reset() {
    *this = FitScene();
}

void FitScene::setDesgin(int width, int height) {
    designWidth = static_cast<float>(width);
    designHeight = static_cast<float>(height);
}

void FitScene::setFactor(int width, int height) {
    if (designWidth < 1.0f || designHeight < 1.0f) return;
    realWidth = static_cast<float>(width);
    realHeight = static_cast<float>(height);
    if (static_cast<int>(designWidth) == width && static_cast<int>(designHeight) == height) return;
    if (width <= 0 || height <= 0) return;  // no frame yet: nothing to divide by
    factorX = designWidth / realWidth;
    factorY = designHeight / realHeight;
    sameSize = false;
    // For a 1024 x 768 design on a 1280 x 720 frame the factors are 0.8 and about 1.067, so 1.067
    // is taken.
    contentScale = factorX > factorY ? factorX : factorY;
    engine::Director::getInstance()->setContentScaleFactor(contentScale);
}

engine::Size FitScene::getDesginSize() const {
    return sameSize ? engine::Size(designWidth, designHeight) : engine::Size(realWidth, realHeight);
}

float FitScene::getFieldScale() const {
    return sameSize || contentScale <= 0.0f ? 1.0f : 1.0f / contentScale;
}

engine::Rect FitScene::getFieldRect() const {
    const float scale = getFieldScale();
    const float width = designWidth * scale, height = designHeight * scale;
    if (sameSize) return engine::Rect(0, 0, width, height);
    return engine::Rect((realWidth - width) / 2.0f, (realHeight - height) / 2.0f, width, height);
}

engine::Vec2 FitScene::designToFrame(const engine::Vec2& design) const {
    if (sameSize) return design;
    const engine::Rect field = getFieldRect();
    const float scale = getFieldScale();
    return engine::Vec2(field.origin.x + design.x * scale, field.origin.y + design.y * scale);
}

engine::Vec2 FitScene::frameToDesign(const engine::Vec2& frame) const {
    if (sameSize) return frame;
    const engine::Rect field = getFieldRect();
    const float scale = getFieldScale();
    return engine::Vec2((frame.x - field.origin.x) / scale, (frame.y - field.origin.y) / scale);
}

namespace {
// One axis of entryToFrame: `frameSize` is 0 where the frame equals the field on that axis.
float entryOnAxis(float design, float designSize, float origin, float scale, float frameSize) {
    if (design < 0.0f) return design * scale;
    if (design > designSize) return frameSize + (design - designSize) * scale;
    return origin + design * scale;
}
}  // namespace

engine::Vec2 FitScene::entryToFrame(const engine::Vec2& design) const {
    if (sameSize) return design;
    const engine::Rect field = getFieldRect();
    const float scale = getFieldScale();
    const float frameWidth = field.origin.x * 2.0f + field.size.width;
    const float frameHeight = field.origin.y * 2.0f + field.size.height;
    return engine::Vec2(entryOnAxis(design.x, designWidth, field.origin.x, scale, frameWidth),
                        entryOnAxis(design.y, designHeight, field.origin.y, scale, frameHeight));
}

void FitScene::setTextureFactor(float x, float y) {
    textureFactorX = x;
    textureFactorY = y;
}

void FitScene::fitContent(engine::Node* node) const {
    if (node == nullptr || sameSize) return;
    // Textures shrink by the content scale until both axes fit; the axis with room left is then
    // filled by growing the picture on both axes alike, so the art keeps its proportions and
    // what passes the other axis is cut off rather than squeezed.
    const float grow = contentScale / std::min(factorX, factorY);
    node->setScaleX(node->getScaleX() * grow);
    node->setScaleY(node->getScaleY() * grow);
}

void FitScene::fitLayer(engine::Node* layer) const {
    if (layer == nullptr || !sameSize) return;
    layer->setContentSize(engine::Size(designWidth, designHeight));
    layer->setScaleX(layer->getScaleX() * textureFactorX);
    layer->setScaleY(layer->getScaleY() * textureFactorY);
}

void FitScene::fitNode(engine::Node* node) const {
    if (node == nullptr || !sameSize) return;
    node->setScaleX(node->getScaleX() * textureFactorX);
    node->setScaleY(node->getScaleY() * textureFactorY);
    node->setPositionX(node->getPositionX() - node->getContentSize().width * textureFactorX);
}
