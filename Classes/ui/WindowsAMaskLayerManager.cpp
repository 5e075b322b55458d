#include "ui/WindowsAMaskLayerManager.h"

#include <algorithm>

#include "app/GameLayerBase.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Sprite.h"
#include "ui/UiKit.h"

WindowsAMaskLayerManager* WindowsAMaskLayerManager::getInstance() {
    static engine::ScopedSlot<WindowsAMaskLayerManager*> slot;
    return &slot.instance([] { return new WindowsAMaskLayerManager(); });
}

bool WindowsAMaskLayerManager::addMaskLayer(engine::Node*, int z, int tag) {
    // The old mask goes first, so a call that fails further down leaves no mask at all.
    removeMaskLayer();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* root =
        scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    auto* rootLayer = dynamic_cast<GameLayerBase*>(root);
    auto* mainLayer =
        rootLayer != nullptr ? dynamic_cast<GameLayerBase*>(rootLayer->getChildByTag(0)) : nullptr;
    if (mainLayer == nullptr) {
        engine::log(engine::LogLevel::Warn, "WindowsAMaskLayerManager",
                    "no mask: the running scene's first child and its child with tag 0 must be game layers");
        return false;
    }
    engine::Sprite* mask = UiKit::sprite("MaskLayer.png", "WindowsAMaskLayerManager");
    if (mask == nullptr) return false;
    const engine::Size design = UiKit::designSize();
    // The divisor is at least 1, which keeps an empty picture from causing a division by zero. A
    // 100-wide picture on a 900-wide design gets a scale of 9.
    mask->setScaleX(design.width / std::max(1.0f, mask->getContentSize().width));
    mask->setScaleY(design.height / std::max(1.0f, mask->getContentSize().height));
    mask->setPosition(design.width / 2, design.height / 2);
    mainLayer->addChild(mask, z, tag);
    mask_ = mask;
    return true;
}

void WindowsAMaskLayerManager::removeMaskLayer() {
    if (!mask_) return;
    // The held reference keeps the sprite alive after its layer has let go of it, so it may have
    // no parent by now.
    if (mask_->getParent() != nullptr) mask_->removeFromParentAndCleanup(true);
    mask_.reset();
}
