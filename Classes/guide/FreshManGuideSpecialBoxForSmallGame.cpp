#include "guide/FreshManGuideSpecialBoxForSmallGame.h"

#include <algorithm>

#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "guide/GameFreshManGuideManager.h"
#include "progress/GameStorageManager.h"

FreshManGuideSpecialBoxForSmallGame* FreshManGuideSpecialBoxForSmallGame::create(const std::string& text,
                                                                                 const char* pictureFrame,
                                                                                 float pictureScale,
                                                                                 float pictureHeight) {
    return engine::createWith<FreshManGuideSpecialBoxForSmallGame>(
        [&](FreshManGuideSpecialBoxForSmallGame& box) {
            return box.initGuideBox(text, pictureFrame, pictureScale, pictureHeight);
        });
}

bool FreshManGuideSpecialBoxForSmallGame::initGuideBox(const std::string& text, const char* pictureFrame,
                                                       float pictureScale, float pictureHeight) {
    text_ = text;
    button_ = GameStringManager::getInstance()->getStringByID(36);
    // The content: the step's text, with room above it for the game's banner, which hangs over the
    // box's top edge in front of the title ribbon as the box's title.
    engine::Node* content = engine::Node::create();
    engine::LabelTTF* words = engine::LabelTTF::create(text, "Heiti", 26.0f);
    if (words == nullptr) return false;
    words->setDimensions(engine::Size(480.0f, 0));
    words->setColor(engine::Color3B(70, 45, 20));
    const engine::Size textSize = words->getContentSize();
    const float width = std::max(400.0f, textSize.width + 40.0f);
    const float height = std::max(123.6f, textSize.height + 40.0f);
    content->setContentSize(engine::Size(width, height));
    words->setPosition(width / 2.0f, height / 2.0f);
    content->addChild(words, 1, 1);
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(pictureFrame);
    if (banner != nullptr) {
        // The banner's own size decides its scale; the step's height keeps a small picture from
        // standing too tall.
        banner->setScale(std::min(pictureScale, pictureHeight / banner->getContentSize().height));
        banner->setTag(5);
    }
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("WindowMenuContentSmallBox.png");
    if (plate == nullptr) return false;
    plate->setScale(1.4f);
    if (engine::LabelBMFont* label =
            engine::LabelBMFont::create(button_, "UIElement/Font/Font_MsgButtonWord.fnt")) {
        label->setScale(0.8f / 1.4f);
        label->setPosition(plate->getContentSize().width / 2.0f, plate->getContentSize().height / 2.0f);
        plate->addChild(label);
    }
    engine::CallFuncND* ok = engine::CallFuncND::create(
        [](engine::Node* node, void*) {
            GameStorageManager::getInstance()->SaveAllData();
            SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
            if (auto* box = dynamic_cast<TransparentMsgBox*>(node)) box->msgBoxDisappear();
        },
        nullptr);
    if (!SolidMsgBox::init(content, banner, false, false, 1, plate, ok, nullptr, nullptr)) return false;
    setCloseCallFunc(engine::CallFuncND::create(
        [](engine::Node*, void*) { GameFreshManGuideManager::getInstance()->guideFinished(); }, nullptr));
    return true;
}

void FreshManGuideSpecialBoxForSmallGame::onExit() {
    // A box torn down with its scene ends the guide too, or no later guide could start.
    GameFreshManGuideManager::getInstance()->guideFinished();
    SolidMsgBox::onExit();
}

void FreshManGuideSpecialBoxForSmallGame::msgBoxAppearAfterTime(bool withMask, const engine::Vec2& position,
                                                                float seconds) {
    setVisible(false);
    engine::RefPtr<FreshManGuideSpecialBoxForSmallGame> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([self, withMask, position] {
                                           self->setVisible(true);
                                           self->msgBoxAppear(withMask, position);
                                       })));
}
