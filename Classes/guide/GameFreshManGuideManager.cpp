#include "guide/GameFreshManGuideManager.h"

#include <memory>
#include "data/FreshManGuideStringManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "guide/FreshManGuideSolidMsgBox.h"
#include "guide/FreshManGuideSpecialBoxForSmallGame.h"
#include "guide/GameFreshManGuideStep.h"
#include "progress/GameStorageManager.h"
#include "ui/UiKit.h"

GameFreshManGuideManager* GameFreshManGuideManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<GameFreshManGuideManager>> slot;
    return &slot.instance([] { return new GameFreshManGuideManager(); });
}

// A step outside the flag list counts as shown. playFreshManGuide relies on this: it turns such a
// step away before it writes to the list by index.
bool GameFreshManGuideManager::isShown(int step) const {
    const auto& tags = GameStorageManager::getInstance()->getGlobalCurPlayerFreshManGuideTag();
    return step < 0 || static_cast<size_t>(step) >= tags.size() || tags[static_cast<size_t>(step)] != 0;
}

engine::LabelTTF* GameFreshManGuideManager::getFreshManGuideTextContent(int step) {
    if (!textsLoaded_) {
        textsLoaded_ = true;
        if (FreshManGuideStringManager::getInstance()->getStringByID(step)[0] == '\0' &&
            !FreshManGuideStringManager::getInstance()->init())
            engine::log(engine::LogLevel::Error, "GameFreshManGuideManager",
                        "cannot load %s: the guide boxes show no text",
                        FreshManGuideStringManager::kDocument);
    }
    const std::string text = FreshManGuideStringManager::getInstance()->getStringByID(step);
    if (text.empty()) return nullptr;
    engine::LabelTTF* label = engine::LabelTTF::create(text, kTextFont, UiKit::points(kTextSize));
    if (label == nullptr) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    label->setColor(engine::Color3B(45, 45, 45));
    return label;
}

bool GameFreshManGuideManager::playFreshManGuide(int step, engine::Node* layer, engine::Node* node) {
    if (running_ || layer == nullptr || isShown(step)) return false;
    engine::LabelTTF* text = getFreshManGuideTextContent(step);
    if (text == nullptr) return false;
    FreshManGuideSolidMsgBox* box = nullptr;
    int tag = FreshManGuideSolidMsgBox::kTag;
    if (step == FreshManGuideStep_ScaleGame || step == FreshManGuideStep_LuckyWheel) {
        const bool scale = step == FreshManGuideStep_ScaleGame;
        engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName(scale ? "Intoscalegame.png" : "Intoluckywheel.png");
        if (picture != nullptr) picture->setScale(scale ? 0.9f : 0.6f);
        box = FreshManGuideSpecialBoxForSmallGame::create(text, picture, scale ? 310.0f : 400.0f);
        tag = FreshManGuideSpecialBoxForSmallGame::kTag;
    } else {
        box = FreshManGuideSolidMsgBox::create(text, true);
        if (box != nullptr) {
            box->setPausesParent(true);
            box->setCloseCallFunc(engine::CallFuncND::create(
                [](engine::Node*, void*) { GameFreshManGuideManager::getInstance()->guideFinished(); },
                nullptr));
        }
    }
    if (box == nullptr) return false;
    GameStorageManager::getInstance()->getGlobalCurPlayerFreshManGuideTag()[static_cast<size_t>(step)] = 1;
    running_ = true;
    step_ = step;
    const int z = (node != nullptr ? node->getZOrder() : 0) + 10000;
    layer->addChild(box, z, tag);
    box->msgBoxAppearAfterTime(true, box->centredPosition(), 0.3f);
    return true;
}

void GameFreshManGuideManager::guideFinished() {
    running_ = false;
    step_ = FreshManGuideStep_None;
}

void GameFreshManGuideManager::reset() {
    guideFinished();
    textsLoaded_ = false;  // the texts may have been forgotten with the package: look again
}
