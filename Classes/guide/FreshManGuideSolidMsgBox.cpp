#include "guide/FreshManGuideSolidMsgBox.h"

#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "ui/UiKit.h"

FreshManGuideSolidMsgBox* FreshManGuideSolidMsgBox::create(engine::Node* text, bool withButton) {
    return engine::createWith<FreshManGuideSolidMsgBox>(
        [&](FreshManGuideSolidMsgBox& box) { return box.initStepBox(text, withButton); });
}

bool FreshManGuideSolidMsgBox::initStepBox(engine::Node* text, bool withButton) {
    if (text == nullptr) return false;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(text)) text_ = label->getString();
    if (!withButton)
        return SolidMsgBox::init(text, nullptr, false, true, 0, nullptr, nullptr, nullptr, nullptr);
    engine::Node* ok = makeOkButton();
    if (ok == nullptr) return false;
    return SolidMsgBox::init(text, nullptr, false, false, 1, ok, okCallback(), nullptr, nullptr);
}

engine::Node* FreshManGuideSolidMsgBox::makeOkButton() {
    button_ = GameStringManager::getInstance()->getStringByID(36);
    engine::Sprite* plate = UiKit::sprite("WindowMenuContentSmallBox.png", "FreshManGuideSolidMsgBox");
    if (plate == nullptr) return nullptr;
    plate->setScale(1.4f);
    if (engine::LabelBMFont* label =
            engine::LabelBMFont::create(button_, "UIElement/Font/Font_MsgButtonWord.fnt")) {
        label->setScale(0.8f / 1.4f);
        label->setPosition(plate->getContentSize().width / 2.0f, plate->getContentSize().height / 2.0f);
        plate->addChild(label);
    }
    return plate;
}

engine::CallFuncND* FreshManGuideSolidMsgBox::okCallback() {
    return engine::CallFuncND::create(
        [](engine::Node* node, void*) {
            // The step's shown flag was set as the box opened: it is kept from now on.
            GameStorageManager::getInstance()->SaveAllData();
            SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
            if (auto* box = dynamic_cast<TransparentMsgBox*>(node)) box->msgBoxDisappear();
        },
        nullptr);
}

void FreshManGuideSolidMsgBox::msgBoxAppearAfterTime(bool withMask, const engine::Vec2& position,
                                                     float seconds) {
    setVisible(false);
    delayedMask_ = withMask;
    delayedPosition_ = position;
    engine::RefPtr<FreshManGuideSolidMsgBox> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([self] { self->msgBoxAppearWithPause(); })));
}

void FreshManGuideSolidMsgBox::msgBoxAppearWithPause() {
    if (pausesParent_ && getParent() != nullptr && pausedParent_ == nullptr) {
        pausedParent_ = getParent();
        pausedParent_->pauseSchedulerAndActions();
    }
    setVisible(true);
    msgBoxAppear(delayedMask_, delayedPosition_);
}

void FreshManGuideSolidMsgBox::resumeParent() {
    if (pausedParent_ == nullptr) return;
    pausedParent_->resumeSchedulerAndActions();
    pausedParent_ = nullptr;
}

void FreshManGuideSolidMsgBox::disappearCallBack() {
    resumeParent();
    SolidMsgBox::disappearCallBack();
}

void FreshManGuideSolidMsgBox::onExit() {
    // Taken away with its parent still paused (a scene torn down under it): the parent runs again.
    resumeParent();
    SolidMsgBox::onExit();
}

std::vector<std::string> FreshManGuideSolidMsgBox::inspectTexts() const {
    std::vector<std::string> texts{text_};
    if (!button_.empty()) texts.push_back(button_);
    return texts;
}
