#include "guide/GameGuideCoverLayer.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "guide/GameFreshManGuideManager.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/UiKit.h"

GameGuideCoverLayer* GameGuideCoverLayer::create(const engine::Size& size, const engine::Vec2& point,
                                                 engine::Node* battle, std::function<void(bool)> guideFlag) {
    return engine::createWith<GameGuideCoverLayer>([&](GameGuideCoverLayer& cover) {
        return cover.initCover(size, point, battle, std::move(guideFlag));
    });
}

engine::Rect GameGuideCoverLayer::holeFor(const engine::Size& size, const engine::Vec2& point) {
    return engine::Rect(point.x - size.width / 2.0f + 5.0f, point.y - size.height / 2.0f + 9.0f,
                        size.width * 0.85f, size.height * 0.85f);
}

bool GameGuideCoverLayer::initCover(const engine::Size& size, const engine::Vec2& point, engine::Node* battle,
                                    std::function<void(bool)> guideFlag) {
    // The layer is half-dark black but draws nothing itself (blend zero, one): four parts of its
    // colour frame the hole, the same picture as a dark sheet with the hole cut out, on every
    // renderer, with nothing drawn over the button. Its opacity is not passed on: the finger shows whole.
    if (!GameColorLayerBase::initWithColor(engine::Color4B(0, 0, 0, kDarkOpacity))) return false;
    setBlendFunc(engine::BlendFunc{engine::blend::ZERO, engine::blend::ONE});
    setCascadeOpacityEnabled(false);
    hole_ = holeFor(size, point);
    battle_ = battle;
    guideFlag_ = std::move(guideFlag);
    const engine::Size screen = getContentSize();
    const float left = hole_.getMinX(), right = hole_.getMaxX();
    const float bottom = hole_.getMinY(), top = hole_.getMaxY();
    addDarkPart(0, 0, left, screen.height);
    addDarkPart(right, 0, screen.width - right, screen.height);
    addDarkPart(left, 0, right - left, bottom);
    addDarkPart(left, top, right - left, screen.height - top);
    if (engine::Sprite* finger = engine::Sprite::createWithSpriteFrameName("guidefinger.png")) {
        finger->setScale(0.8f);
        finger->setPosition(point.x - finger->getContentSize().width, point.y);
        addChild(finger, 2);
        finger->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(20, 0)),
                                     engine::MoveBy::create(0.1f, engine::Vec2(-20, 0)))));
    }
    if (battle_ != nullptr)
        if (engine::Node* hint = battle_->getChildByTag(kFingerHintTag)) hint->setVisible(false);
    flagOn_ = true;
    if (guideFlag_) guideFlag_(true);
    setTouchEnabled(true);
    return true;
}

bool GameGuideCoverLayer::showGuideText(int step) {
    engine::LabelTTF* text = GameFreshManGuideManager::getInstance()->getFreshManGuideTextContent(step);
    if (text == nullptr) return false;
    // The words on the solid board of the guide's boxes, drawn by the cover itself: it stays the
    // one layer that decides where a touch goes.
    const engine::Size textSize = text->getContentSize();
    const engine::Size size(textSize.width + UiKit::points(60), textSize.height + UiKit::points(40));
    engine::Scale9Sprite* board = MsgContentBoardProvider::getInstance()->getMsgBoard(MsgBoxBoard_C, size);
    if (board == nullptr) return false;
    const engine::Size boardSize = board->getContentSize();
    text->setPosition(boardSize.width / 2.0f, boardSize.height / 2.0f);
    board->addChild(text, 1);
    text_ = text->getString();
    // In the middle of the screen, clear above the hole it explains.
    const engine::Size screen = getContentSize();
    const float centreY = std::min(std::max(hole_.getMaxY() + boardSize.height * 0.75f, screen.height / 2.0f),
                                   screen.height - boardSize.height / 2.0f);
    board->setPosition(screen.width / 2.0f, centreY);
    addChild(board, 3);
    board->setScale(0);
    board->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
    return true;
}

std::vector<std::string> GameGuideCoverLayer::inspectTexts() const {
    if (text_.empty()) return {};
    return {text_};
}

void GameGuideCoverLayer::addDarkPart(float x, float y, float width, float height) {
    if (width <= 0 || height <= 0) return;
    GameColorLayerBase* part =
        GameColorLayerBase::create(engine::Color4B(0, 0, 0, kDarkOpacity), width, height);
    if (part == nullptr) return;
    part->setPosition(x, y);
    addChild(part, 0);
}

bool GameGuideCoverLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (remove_ || touch == nullptr || !isVisible() || !isRunning()) return false;
    const engine::Vec2 at =
        getParent() != nullptr ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!hole_.containsPoint(at)) return true;
    // Not taken: the touch goes on to the button under the hole.
    remove_ = true;
    endGuide();
    return false;
}

void GameGuideCoverLayer::update(float dt) {
    GameColorLayerBase::update(dt);
    if (remove_ && getParent() != nullptr) removeFromParent();
}

void GameGuideCoverLayer::onExit() {
    // A cover taken away by its battle (leaving, a level-up clearing the screen) ends the guide
    // too, or the battle would hold fire for good.
    endGuide();
    GameColorLayerBase::onExit();
}

void GameGuideCoverLayer::endGuide() {
    if (!flagOn_) return;
    flagOn_ = false;
    if (guideFlag_) guideFlag_(false);
}
