#include "battle/BattleNotice.h"

#include <algorithm>

#include "app/SceneFlow.h"
#include "data/GameStringManager.h"
#include "engine/core/CallFuncND.h"
#include "engine/core/Director.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kBlackFont = "Heiti";

engine::LabelTTF* textLabel(const std::string& text, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kBlackFont, size);
    if (label != nullptr) label->setColor(engine::Color3B(70, 45, 20));
    return label;
}

TransparentMsgBox* openTimed(engine::Node* parent, engine::Node* content, int tag, float seconds,
                             const engine::Vec2& centre) {
    if (parent == nullptr || content == nullptr) return nullptr;
    TransparentMsgBox* box = TransparentMsgBox::create(content, false, true, 0);
    if (box == nullptr) return nullptr;
    parent->addChild(box, TransparentMsgBox::kBoxZOrder, tag);
    const engine::Size size = box->getContentSize();
    // Centred on `centre`, but moved in where that would put part of it past the screen's sides
    // (a notice placed by a button near the edge).
    const engine::Size screen = UiKit::designSize();
    const float margin = UiKit::points(8.0f);
    auto inside = [margin](float low, float extent, float room) {
        return extent + 2 * margin >= room ? (room - extent) / 2.0f
                                           : std::clamp(low, margin, room - extent - margin);
    };
    box->msgBoxAppearAndCloseWithTime(
        false,
        engine::Vec2(inside(centre.x - size.width / 2.0f, size.width, screen.width),
                     inside(centre.y - size.height / 2.0f, size.height, screen.height)),
        seconds);
    return box;
}
}  // namespace

TransparentMsgBox* BattleNotice::showBoard(engine::Node* parent, const std::string& text, int tag,
                                           float seconds, const engine::Vec2& at) {
    engine::LabelTTF* label = textLabel(text, UiKit::points(25.0f));
    if (label == nullptr) return nullptr;
    // The board is sized from the drawn text, which wraps onto more lines rather than run past
    // the screen's sides.
    const float room = std::min(UiKit::points(900.0f), UiKit::designSize().width - UiKit::points(120.0f));
    if (label->getContentSize().width > room) {
        label->setDimensions(engine::Size(room, 0));
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    }
    const engine::Size textSize = label->getContentSize();
    const engine::Size board(textSize.width + UiKit::points(50.0f),
                             std::max(UiKit::points(45.0f), textSize.height + UiKit::points(16.0f)));
    engine::Scale9Sprite* plate = MsgContentBoardProvider::getInstance()->getMsgBoard(
        MsgBoxBoard_B, board, UiKit::points(20.0f), UiKit::points(20.0f));
    if (plate == nullptr) return nullptr;
    label->setPosition(plate->getContentSize().width / 2.0f, plate->getContentSize().height / 2.0f);
    plate->addChild(label, 1);
    return openTimed(parent, plate, tag, seconds, at);
}

TransparentMsgBox* BattleNotice::showLine(engine::Node* parent, const std::string& text, int tag,
                                          float seconds, const engine::Vec2& at) {
    return openTimed(parent, textLabel(text, UiKit::points(26.0f)), tag, seconds, at);
}

TransparentMsgBox* BattleNotice::showQuestion(engine::Node* parent, const std::string& text, int tag,
                                              std::function<void()> onOk) {
    if (parent == nullptr) return nullptr;
    engine::LabelTTF* label = textLabel(text, UiKit::points(28.0f));
    if (label == nullptr) return nullptr;
    label->setDimensions(engine::Size(UiKit::points(440.0f), 0));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    auto word = [](int id) {
        engine::LabelTTF* face = engine::LabelTTF::create(GameStringManager::getInstance()->getStringByID(id),
                                                          kBlackFont, UiKit::points(26.0f));
        if (face != nullptr) face->setColor(engine::Color3B(255, 250, 230));
        return face;
    };
    auto* ok = engine::CallFuncND::create(
        [onOk](engine::Node*, void*) {
            if (onOk) onOk();
        },
        nullptr);
    auto* cancel = engine::CallFuncND::create(
        [](engine::Node* box, void*) {
            if (auto* msgBox = dynamic_cast<TransparentMsgBox*>(box)) msgBox->msgBoxDisappear();
        },
        nullptr);
    TransparentMsgBox* box =
        TransparentMsgBox::create(label, false, false, 2, word(35), ok, word(81), cancel);
    if (box == nullptr) return nullptr;
    box->setCloseCallFunc(engine::CallFuncND::create(
        [](engine::Node*, void*) { SceneFlow::get().backKeyBusy = false; }, nullptr));
    parent->addChild(box, TransparentMsgBox::kBoxZOrder, tag);
    box->msgBoxAppear(true, box->centredPosition());
    return box;
}
