#include "ui/SolidMsgBox.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/UiKit.h"

SolidMsgBox* SolidMsgBox::create(engine::Node* content, engine::Node* title, bool closeButton, bool through,
                                 int type, engine::Node* button1, engine::CallFuncND* callback1,
                                 engine::Node* button2, engine::CallFuncND* callback2) {
    return engine::createWith<SolidMsgBox>([&](SolidMsgBox& box) {
        return box.init(content, title, closeButton, through, type, button1, callback1, button2, callback2);
    });
}

bool SolidMsgBox::init(engine::Node* content, engine::Node* title, bool closeButton, bool through, int type,
                       engine::Node* button1, engine::CallFuncND* callback1, engine::Node* button2,
                       engine::CallFuncND* callback2) {
    // The close button, not the caller's flag, decides whether touches pass the solid box.
    if (!initLayer("SolidMsgBox", content, type, through, closeButton, callback1, callback2)) return false;

    engine::Size size(content->getContentSize().width * content->getScaleX(),
                      content->getContentSize().height * content->getScaleY());
    size.width = std::max(size.width, UiKit::points(200));
    size.height = std::max(size.height, UiKit::points(123.6f));
    // A box without buttons gets its extra height here, since sizeForButtons leaves type 0
    // unchanged. Content 80 points high is raised to 123.6 and ends at 173.6.
    if (type == 0) size.height += UiKit::points(50);
    size = sizeForButtons(size, content, type);
    if (!addBoard(MsgBoxBoard_C, size)) return false;
    // With a close button or action buttons the content hangs from the top; otherwise it is
    // centred.
    placeContent(content, closeButton || type != 0);
    if (closeButton && !addCloseButton()) return false;
    if (!addButtons(type, button1, button2)) return false;

    if (title != nullptr) {
        const engine::Size box = getContentSize();
        // The ribbon is optional: if its picture cannot be had, the title is still added. At z -1
        // it is drawn behind the board at z 0.
        if (engine::Sprite* plate = UiKit::sprite("MsgTitleBoxPrompt.png", "SolidMsgBox")) {
            // The ribbon hangs from 90 points above the box down behind the title.
            plate->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            plate->setPosition(box.width / 2 - UiKit::points(10), box.height + UiKit::points(90));
            addChild(plate, -1);
        }
        title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        const float titleHeight = title->getContentSize().height * title->getScaleY();
        // Puts the title's lower edge 10 points above the box: a title 30 points high is centred
        // 25 points above it.
        title->setPosition(box.width / 2, box.height + UiKit::points(10) + titleHeight / 2);
        // A node can have one parent only, so it is detached first; passing false keeps its
        // running actions.
        if (title->getParent() != nullptr) title->removeFromParentAndCleanup(false);
        addChild(title, 1, kTitleTag);
    }
    return true;
}
