#include "app/FitScene.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

FitScene* FitScene::instance() {
    static FitScene fit;
    return &fit;
}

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
    contentScale = factorX > factorY ? factorX : factorY;
    engine::Director::getInstance()->setContentScaleFactor(contentScale);
}

engine::Size FitScene::getDesginSize() const {
    return sameSize ? engine::Size(designWidth, designHeight) : engine::Size(realWidth, realHeight);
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
