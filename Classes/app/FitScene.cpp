#include "app/FitScene.h"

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
    designWidth_ = static_cast<float>(width);
    designHeight_ = static_cast<float>(height);
}

void FitScene::setFactor(int width, int height) {
    if (designWidth_ < 1.0f || designHeight_ < 1.0f) return;
    realWidth_ = static_cast<float>(width);
    realHeight_ = static_cast<float>(height);
    if (static_cast<int>(designWidth_) == width && static_cast<int>(designHeight_) == height) return;
    if (width <= 0 || height <= 0) return;  // no frame yet: nothing to divide by
    factorX_ = designWidth_ / realWidth_;
    factorY_ = designHeight_ / realHeight_;
    sameSize_ = false;
    contentScale_ = factorX_ > factorY_ ? factorX_ : factorY_;
    engine::Director::getInstance()->setContentScaleFactor(contentScale_);
}

engine::Size FitScene::getDesginSize() const {
    return sameSize_ ? engine::Size(designWidth_, designHeight_) : engine::Size(realWidth_, realHeight_);
}

void FitScene::setTextureFactor(float x, float y) {
    textureFactorX_ = x;
    textureFactorY_ = y;
}

void FitScene::fitContent(engine::Node* node) const {
    if (node == nullptr || sameSize_) return;
    if (factorX_ > factorY_)
        node->setScaleY(node->getScaleY() / factorY_ * contentScale_);
    else
        node->setScaleX(node->getScaleX() / factorX_ * contentScale_);
}

void FitScene::fitLayer(engine::Node* layer) const {
    if (layer == nullptr || !sameSize_) return;
    layer->setContentSize(engine::Size(designWidth_, designHeight_));
    layer->setScaleX(layer->getScaleX() * textureFactorX_);
    layer->setScaleY(layer->getScaleY() * textureFactorY_);
}

void FitScene::fitNode(engine::Node* node) const {
    if (node == nullptr || !sameSize_) return;
    node->setScaleX(node->getScaleX() * textureFactorX_);
    node->setScaleY(node->getScaleY() * textureFactorY_);
    node->setPositionX(node->getPositionX() - node->getContentSize().width * textureFactorX_);
}
