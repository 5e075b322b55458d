/*
 * Builds the entry box from three layers around one centre: the picture at z 2, the text field at
 * z 3 and a menu with a transparent button at z 4. Tapping the button opens the field's keyboard,
 * and the caller gets the field back.
 */
#include "screens/TextEntryBox.h"

#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/draw/Sprite.h"
#include "screens/ScreenKit.h"
#include "ui/CursorTextField.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kBoxPicture = "ExchangeCodeEditBox.png";

// Stretches each axis on its own, so the picture's proportions may change; a size with a zero or
// negative side leaves the scale as it is.
void fitTo(engine::Node* node, const engine::Size& size) {
    if (size.width <= 0 || size.height <= 0) return;
    node->setScaleX(UiKit::points(size.width) / node->getContentSize().width);
    node->setScaleY(UiKit::points(size.height) / node->getContentSize().height);
}
}  // namespace

CursorTextField* TextEntryBox::add(engine::Node* window, const Options& options, const char* module) {
    engine::Sprite* box = UiKit::sprite(kBoxPicture, module);
    engine::Sprite* face = UiKit::sprite(kBoxPicture, module);
    if (!window || !box || !face) return nullptr;
    fitTo(box, options.boxSize);
    box->setPosition(options.centre);
    window->addChild(box, 2);
    CursorTextField* field =
        CursorTextField::textFieldWithPlaceHolder(" ", ScreenKit::kBlackFont, UiKit::points(26));
    if (!field) return nullptr;
    field->setMaxLength(options.maxLength);
    field->setColor(engine::Color3B(45, 45, 45));
    // A box of 400 by 100 with a share of 0.9 wraps the text inside 360 by 90 points.
    if (options.textShare > 0 && options.boxSize.width > 0)
        field->setDimensions(engine::Size(UiKit::points(options.boxSize.width * options.textShare),
                                          UiKit::points(options.boxSize.height * options.textShare)));
    field->setPosition(options.centre);
    window->addChild(field, 3);
    face->setOpacity(0);
    auto* opener = engine::MenuItemSprite::create(face, nullptr, [field](engine::Ref*) { field->openIME(); });
    opener->setName(options.name);
    fitTo(opener, options.boxSize);
    engine::Menu* menu = engine::Menu::create(opener);
    menu->setPosition(options.centre);
    window->addChild(menu, 4);
    return field;
}
