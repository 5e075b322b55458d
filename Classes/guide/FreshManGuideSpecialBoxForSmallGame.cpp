#include "guide/FreshManGuideSpecialBoxForSmallGame.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelTTF.h"
#include "guide/GameFreshManGuideManager.h"
#include "ui/UiKit.h"

FreshManGuideSpecialBoxForSmallGame* FreshManGuideSpecialBoxForSmallGame::create(engine::Node* text,
                                                                                 engine::Node* picture,
                                                                                 float pictureHeight) {
    return engine::createWith<FreshManGuideSpecialBoxForSmallGame>(
        [&](FreshManGuideSpecialBoxForSmallGame& box) {
            return box.initGuideBox(text, picture, pictureHeight);
        });
}

bool FreshManGuideSpecialBoxForSmallGame::initGuideBox(engine::Node* text, engine::Node* picture,
                                                       float pictureHeight) {
    if (text == nullptr) return false;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(text)) text_ = label->getString();
    // The content: the step's text with a margin, at least the box's smallest size; the game's
    // banner hangs over the box's top edge in front of the title ribbon as the box's title.
    engine::Node* content = engine::Node::create();
    const engine::Size textSize(text->getContentSize().width * text->getScaleX(),
                                text->getContentSize().height * text->getScaleY());
    const float width = std::max(UiKit::points(400), textSize.width + UiKit::points(40));
    const float height = std::max(UiKit::points(123.6f), textSize.height + UiKit::points(40));
    content->setContentSize(engine::Size(width, height));
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setPosition(width / 2.0f, height / 2.0f);
    content->addChild(text, 1, 1);
    if (picture != nullptr) {
        // The banner's own size decides its scale; the step's height keeps a tall picture down.
        const float tall = picture->getContentSize().height * picture->getScaleY();
        if (tall > UiKit::points(pictureHeight))
            picture->setScale(picture->getScale() * UiKit::points(pictureHeight) / tall);
        picture->setTag(5);
    }
    engine::Node* ok = makeOkButton();
    if (ok == nullptr) return false;
    if (!SolidMsgBox::init(content, picture, false, false, 1, ok, okCallback(), nullptr, nullptr))
        return false;
    setCloseCallFunc(engine::CallFuncND::create(
        [](engine::Node*, void*) { GameFreshManGuideManager::getInstance()->guideFinished(); }, nullptr));
    return true;
}

void FreshManGuideSpecialBoxForSmallGame::onExit() {
    // A box torn down with its scene ends the guide too, or no later guide could start.
    GameFreshManGuideManager::getInstance()->guideFinished();
    FreshManGuideSolidMsgBox::onExit();
}
