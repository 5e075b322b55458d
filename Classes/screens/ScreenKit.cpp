#include "screens/ScreenKit.h"

#include <algorithm>

#include "data/GameStringManager.h"
#include "engine/core/CallFuncND.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "net/ServerText.h"
#include "ui/MenuItemBoxWithIconAndLabel.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/SolidMsgBox.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiKit.h"

namespace {

// Has the shape of a button action, so it can be handed to CallFuncND as it stands. A null node or
// one that is no message box fails the cast and is left alone.
void closeBox(engine::Node* box, void*) {
    if (auto* msgBox = dynamic_cast<TransparentMsgBox*>(box)) msgBox->msgBoxDisappear();
}

}  // namespace

std::string ScreenKit::text(int id) {
    // The lookup can give null, and building a std::string from null is undefined, so null becomes
    // "".
    const char* s = GameStringManager::getInstance()->getStringByID(id);
    return s ? s : "";
}

std::string ScreenKit::format(const std::string& format, long long first) {
    // The number is turned into text here, so a long long keeps its full value whichever marker
    // the format uses.
    return ServerText::format(format, {std::to_string(first)});
}

std::string ScreenKit::format(const std::string& format, long long first, long long second) {
    return ServerText::format(format, {std::to_string(first), std::to_string(second)});
}

engine::LabelBMFont* ScreenKit::bmf(const std::string& text, const char* font, float scale) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, font);
    if (label) label->setScale(scale);
    return label;
}

engine::LabelTTF* ScreenKit::ttf(const std::string& text, float size, const engine::Color3B& colour,
                                 float wrapWidth) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kBlackFont, UiKit::points(size));
    if (!label) return nullptr;
    label->setColor(colour);
    // Only the width is fixed; the height of 0 leaves the label free to grow with its wrapped
    // lines. A wrapWidth of 0 skips this and keeps the text unwrapped.
    if (wrapWidth > 0) {
        label->setDimensions(engine::Size(UiKit::points(wrapWidth), 0));
        label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    }
    return label;
}

engine::LabelTTF* ScreenKit::ttfAt(const std::string& text, float size, const engine::Color3B& colour,
                                   engine::Vec2 at, float anchorX) {
    engine::LabelTTF* label = ttf(text, size, colour);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
    label->setPosition(at);
    return label;
}

void ScreenKit::lowerIcon(MenuItemBoxWithIconAndLabel* box) {
    // Puts the icon 30 points below the middle of the box. A null box or a box without an icon is
    // passed over.
    if (engine::Node* icon = box ? box->getIcon() : nullptr)
        icon->setPositionY(box->getContentSize().height / 2 - UiKit::points(30));
}

engine::Vec2 ScreenKit::centred(const engine::Node* box) {
    const engine::Size design = UiKit::designSize();
    const engine::Size size = box->getContentSize();
    // Half of the space left over on each axis: a box 400 wide on a design 960 wide gets x = 280.
    // A box larger than the design gets a negative position.
    return engine::Vec2((design.width - size.width) / 2, (design.height - size.height) / 2);
}

TransparentMsgBox* ScreenKit::notice(engine::Node* parent, const std::string& text, int z, float seconds,
                                     float fontSize) {
    if (!parent) return nullptr;
    engine::LabelTTF* label = ttf(text, fontSize, engine::Color3B(70, 45, 20));
    if (!label) return nullptr;
    // The plate is 60 points wider than the text and stops at 940, which matches the wrap at 880
    // below. A text of 500 gets a plate of 560; one of 1200 is wrapped to 880 on a plate of 940.
    const float width = std::min(label->getContentSize().width + UiKit::points(60), UiKit::points(940));
    if (label->getContentSize().width > UiKit::points(880)) {
        label->setDimensions(engine::Size(UiKit::points(880), 0));
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    }
    // The label's height is read only now, after the wrap, so that the plate covers every line.
    engine::Scale9Sprite* plate = MsgContentBoardProvider::getInstance()->getMsgBoard(
        MsgBoxBoard_B, engine::Size(width, label->getContentSize().height + UiKit::points(30)),
        UiKit::points(20), UiKit::points(20));
    // If no plate can be had, the bare label becomes the content of the box.
    engine::Node* content = label;
    if (plate) {
        label->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(label, 1);
        content = plate;
    }
    TransparentMsgBox* box = TransparentMsgBox::create(content, false, true, 0);
    if (!box) return nullptr;
    parent->addChild(box, z);
    box->msgBoxAppearAndCloseWithTime(false, box->centredPosition(), seconds);
    return box;
}

TransparentMsgBox* ScreenKit::tooFewCrystals(engine::Node* parent, int z) {
    if (!parent) return nullptr;
    engine::LabelBMFont* body = bmf(text(85), "UIElement/Font/Font_PromptBox.fnt", 0.72f);
    engine::LabelBMFont* title = bmf(text(83), "UIElement/Font/Font_PromptBox.fnt", 0.72f);
    engine::LabelBMFont* button = bmf(text(78), "UIElement/Font/Font_MsgButtonWord.fnt", 0.7f);
    if (body) body->setWidth(UiKit::points(520));
    engine::Node* owner = parent;
    auto* help = engine::CallFuncND::create(
        [owner, z](engine::Node* box, void*) {
            closeBox(box, nullptr);
            // How to come by crystals for free: four lines and one button that closes the box.
            std::string lines;
            for (int id = 106; id <= 109; ++id) lines.append(lines.empty() ? "" : "\n").append(text(id));
            engine::LabelBMFont* helpText = bmf(lines, "UIElement/Font/Font_PromptBox.fnt", 0.6f);
            if (helpText) helpText->setWidth(UiKit::points(820));
            engine::LabelBMFont* ok = bmf(text(78), "UIElement/Font/Font_MsgButtonWord.fnt", 0.7f);
            SolidMsgBox* helpBox = SolidMsgBox::create(helpText, nullptr, false, false, 1, ok,
                                                       engine::CallFuncND::create(closeBox, nullptr));
            if (!helpBox) return;
            owner->addChild(helpBox, z + 1);
            helpBox->msgBoxAppear(true, helpBox->centredPosition());
        },
        nullptr);
    SolidMsgBox* box = SolidMsgBox::create(body, title, true, false, 1, button, help);
    if (!box) return nullptr;
    parent->addChild(box, z);
    box->msgBoxAppear(true, box->centredPosition());
    return box;
}

TransparentMsgBox* ScreenKit::question(engine::Node* parent, const std::string& body, int yesString,
                                       int noString, int z, std::function<void()> yes) {
    if (!parent) return nullptr;
    engine::LabelBMFont* label = bmf(body, "UIElement/Font/Font_PromptBox.fnt", 0.72f);
    if (label) label->setWidth(UiKit::points(560));
    // `yes` is copied into the callback because the press comes long after this function has
    // returned.
    auto* ok = engine::CallFuncND::create(
        [yes](engine::Node* box, void*) {
            // The box is told to close before `yes` runs, so anything `yes` opens comes after it.
            // An empty `yes` just closes the box.
            closeBox(box, nullptr);
            if (yes) yes();
        },
        nullptr);
    TransparentMsgBox* box = TransparentMsgBox::create(
        label, false, false, 2, bmf(text(yesString), "UIElement/Font/Font_MsgButtonWord.fnt", 0.7f), ok,
        bmf(text(noString), "UIElement/Font/Font_MsgButtonWord.fnt", 0.7f),
        engine::CallFuncND::create(closeBox, nullptr));
    if (!box) return nullptr;
    parent->addChild(box, z);
    box->msgBoxAppear(true, box->centredPosition());
    return box;
}
