/*
 * Builds a text board that removes itself. show makes the notice, places it on the parent and
 * queues its removal; init measures the text first and sizes the board from it.
 */
#include "screens/PromptNotice.h"

#include "engine/core/Actions.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"

PromptNotice* PromptNotice::show(engine::Node* parent, const std::string& text, float fontSize,
                                 const engine::Vec2& position, float seconds, int zOrder) {
    if (!parent) return nullptr;
    PromptNotice* notice = engine::createObject<PromptNotice>(text, fontSize);
    if (!notice) return nullptr;
    notice->setPosition(position);
    parent->addChild(notice, zOrder);
    // The delay and the removal run as one sequence on the notice itself, so no timer has to be
    // kept elsewhere. A caller that keeps the returned pointer must not rely on it once `seconds`
    // have passed.
    notice->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
    return notice;
}

bool PromptNotice::init(const std::string& text, float fontSize) {
    if (!GameLayerBase::init()) return false;
    text_ = text;
    engine::LabelTTF* label = engine::LabelTTF::create(text, "DFPBuDingW12-GB", fontSize);
    if (!label) return false;
    label->setColor(engine::Color3B(90, 50, 20));
    const engine::Size textSize = label->getContentSize();
    // With the text centred this leaves 24 at each side and 14 above and below: a 200 x 30 text
    // gets a 248 x 58 board.
    const engine::Size boardSize(textSize.width + 48, textSize.height + 28);
    setContentSize(boardSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Without the board picture the notice still appears, as bare text.
    if (engine::Scale9Sprite* board =
            engine::Scale9Sprite::createWithSpriteFrameName("MsgBox_D.png", engine::Rect(30, 30, 1, 1))) {
        board->setContentSize(boardSize);
        board->setPosition(engine::Vec2(boardSize.width / 2, boardSize.height / 2));
        addChild(board, 0);
    }
    label->setPosition(engine::Vec2(boardSize.width / 2, boardSize.height / 2));
    addChild(label, 1);
    return true;
}
