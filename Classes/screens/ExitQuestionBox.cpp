/*
 * Builds the modal question with its two buttons and routes each to the caller's callback. The
 * mask, the board and the menu are separate children of a layer as large as the design area,
 * stacked in that order by z-order. The buttons end differently: confirm runs its callback and
 * leaves the box open, cancel removes the box first and then reports the closing.
 */
#include "screens/ExitQuestionBox.h"

#include "app/FitScene.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"

namespace {
constexpr float kBoardWidth = 520;
constexpr float kBoardHeight = 300;
constexpr const char* kQuestionFont = "UIElement/Font/Font_PromptBox.fnt";
constexpr const char* kButtonFont = "UIElement/Font/Font_MsgButtonWord.fnt";
}  // namespace

ExitQuestionBox* ExitQuestionBox::create(const std::string& question, const std::string& confirmText,
                                         const std::string& cancelText, Action onConfirm, Action onClose) {
    return engine::createObject<ExitQuestionBox>(question, confirmText, cancelText, std::move(onConfirm),
                                                 std::move(onClose));
}

bool ExitQuestionBox::init(const std::string& question, const std::string& confirmText,
                           const std::string& cancelText, Action onConfirm, Action onClose) {
    if (!GameLayerBase::init()) return false;
    texts_ = {question, confirmText, cancelText};
    onConfirm_ = std::move(onConfirm);
    onClose_ = std::move(onClose);
    const engine::Size design = FitScene::instance()->getDesginSize();
    setContentSize(design);
    // Touches on the mask stay here: the menu below must not react while the question is open.
    setThrough(false);
    setModal(true);

    if (engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("MaskLayer.png")) {
        // The mask picture is stretched to the design area: the factor on each axis is the wanted
        // size divided by the picture's own.
        mask->setScaleX(design.width / mask->getContentSize().width);
        mask->setScaleY(design.height / mask->getContentSize().height);
        mask->setPosition(engine::Vec2(design.width / 2, design.height / 2));
        addChild(mask, 0);
    }
    engine::Node* board =
        engine::Scale9Sprite::createWithSpriteFrameName("MsgBox_C.png", engine::Rect(30, 30, 1, 1));
    // Without the board picture a plain node takes its place, so the question still has a parent
    // and a position.
    if (!board) board = engine::Node::create();
    board->setContentSize(engine::Size(kBoardWidth, kBoardHeight));
    board->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    board->setPosition(engine::Vec2(design.width / 2, design.height / 2));
    addChild(board, 1);

    // The wrap width is given in unscaled units because the label is shrunk afterwards: 520 / 0.72
    // - 80 is about 642, which is about 462 on screen and leaves some 29 on each side of the
    // board.
    if (engine::LabelBMFont* text =
            engine::LabelBMFont::create(question, kQuestionFont, kBoardWidth / 0.72f - 80)) {
        text->setScale(0.72f);
        text->setPosition(engine::Vec2(kBoardWidth / 2, kBoardHeight / 2 + 45));
        board->addChild(text, 1);
    }
    // The buttons' menu is a direct child: the layer hands touches only to its own children.
    engine::Menu* menu = engine::Menu::create();
    // Moves the menu's origin to the board's lower left corner, so the buttons use board
    // coordinates although they are not the board's children. On a 960 x 640 design area that is
    // (220, 170). A change of the board's size moves both together.
    menu->setPosition(engine::Vec2((design.width - kBoardWidth) / 2, (design.height - kBoardHeight) / 2));
    addChild(menu, 2);
    // Must be set before addButton(), which adds its item to menu_.
    menu_ = menu;
    // The buttons sit 120 to either side of the board's middle, at x 140 and 380.
    addButton(confirmText, "box.ok", kBoardWidth / 2 - 120, true);
    addButton(cancelText, "box.cancel", kBoardWidth / 2 + 120, false);
    return true;
}

void ExitQuestionBox::addButton(const std::string& text, const char* name, float x, bool confirm) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("WindowButtonBox.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("WindowButtonBox.png");
    // Without its normal picture the button is left out and the rest of the box still opens.
    if (!normal) return;
    // Both states use the same picture; the pressed one is only tinted darker.
    if (pressed) pressed->setColor(engine::Color3B(200, 200, 200));
    auto* item = engine::MenuItemSprite::create(normal, pressed, [this, confirm](engine::Ref*) {
        if (confirm) {
            clickConfirm();
        } else {
            clickCancel();
        }
    });
    item->setName(name);
    item->setPosition(engine::Vec2(x, 62));
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, kButtonFont)) {
        label->setPosition(engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
        item->addChild(label, 1);
    }
    menu_->addChild(item);
}

void ExitQuestionBox::onEnter() {
    GameLayerBase::onEnter();
    setTouchEnabled(true);
}

// The box is not removed here, so a confirm action that does not leave the screen has to deal with
// the open box itself. An empty callback makes the button do nothing but sound.
void ExitQuestionBox::clickConfirm() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    if (onConfirm_) onConfirm_();
}

void ExitQuestionBox::clickCancel() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    // The button's own callback is running: keep the box alive until it returns.
    engine::RefPtr<ExitQuestionBox> keep(this);
    // The callback runs from a local copy once the box has left its parent, so it finds the screen
    // without the box and may open another. `keep` is declared first and therefore released last,
    // after the copy is gone.
    Action closed = onClose_;
    removeFromParent();
    if (closed) closed();
}
