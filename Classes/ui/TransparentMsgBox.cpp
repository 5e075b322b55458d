#include "ui/TransparentMsgBox.h"

#include <algorithm>

#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "TransparentMsgBox";
constexpr const char* kPlate = "WindowMenuContentSmallBox.png";
// Used both for measuring the plate and for drawing it, so that the space reserved matches the
// button.
constexpr float kPlateScale = 1.4f;
// Length of the opening and of the closing animation, and part of the delay before a timed box
// closes.
constexpr float kAppearSeconds = 0.3f;
}  // namespace

TransparentMsgBox* TransparentMsgBox::create(engine::Node* content, bool closeButton, bool through, int type,
                                             engine::Node* button1, engine::CallFuncND* callback1,
                                             engine::Node* button2, engine::CallFuncND* callback2) {
    return engine::createWith<TransparentMsgBox>([&](TransparentMsgBox& box) {
        return box.init(content, closeButton, through, type, button1, callback1, button2, callback2);
    });
}

// Here through serves both purposes: it lets touches pass and makes the box non-modal. SolidMsgBox
// hands initLayer two separate values.
bool TransparentMsgBox::init(engine::Node* content, bool closeButton, bool through, int type,
                             engine::Node* button1, engine::CallFuncND* callback1, engine::Node* button2,
                             engine::CallFuncND* callback2) {
    if (!initLayer(kModule, content, type, through, through, callback1, callback2)) return false;

    const engine::Size contentSize(content->getContentSize().width * content->getScaleX(),
                                   content->getContentSize().height * content->getScaleY());
    const engine::Size boardSize = sizeForButtons(contentSize, content, type);
    if (!addBoard(MsgBoxBoard_B, boardSize)) return false;
    placeContent(content, type != 0);
    if (closeButton && !addCloseButton()) return false;
    if (!addButtons(type, button1, button2)) return false;
    return true;
}

// Checks type and content before anything is built, so later steps can use the content without a
// null check. through is stored for msgBoxAppear, which derives the modal state from it, while
// touchThrough takes effect at once.
bool TransparentMsgBox::initLayer(const char* module, engine::Node* content, int type, bool through,
                                  bool touchThrough, engine::CallFuncND* callback1,
                                  engine::CallFuncND* callback2) {
    if (type < 0 || type > 2) {
        engine::log(engine::LogLevel::Warn, module, "box type %d is unknown: use 0 (notice), 1 or 2 buttons",
                    type);
        return false;
    }
    if (content == nullptr) {
        engine::log(engine::LogLevel::Warn, module, "no content node given: pass the label the box shows");
        return false;
    }
    if (!GameColorLayerBase::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    // Must come before the box is measured, since it can change the content's size or scale.
    fitContentToScreen(content);
    callback1_ = callback1;
    callback2_ = callback2;
    through_ = through;
    setThrough(touchThrough);
    setTouchEnabled(true);
    return true;
}

void TransparentMsgBox::fitContentToScreen(engine::Node* content) {
    // A text wider than the screen is fitted onto it rather than running off both edges.
    // A one-line TTF text wraps onto more lines; anything else is scaled down.
    const float room = UiKit::designSize().width - UiKit::points(160);
    // Compares the width as displayed, scale included. With room for 800, a picture 1000 wide at
    // scale 1 ends at scale 0.8.
    const float width = content->getContentSize().width * content->getScaleX();
    if (width <= room || room <= 0.0f) return;
    auto* label = dynamic_cast<engine::LabelTTF*>(content);
    if (label != nullptr && label->getDimensions().width <= 0.0f) {
        // Dimensions are given before scaling, hence the division: at scale 2 and room 800 the
        // label wraps at 400. The height of 0 leaves the number of lines open.
        label->setDimensions(engine::Size(room / content->getScaleX(), 0));
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        return;
    }
    content->setScale(content->getScale() * room / width);
}

engine::Size TransparentMsgBox::buttonPlateSize() const {
    engine::RefPtr<engine::Sprite> plate = UiKit::sprite(kPlate, kModule);
    // Without the plate picture the layout uses 130 x 54 points times 1.4, which is 182 x 75.6.
    if (!plate) return engine::Size(UiKit::points(130) * kPlateScale, UiKit::points(54) * kPlateScale);
    return plate->getContentSize() * kPlateScale;
}

// For one button with a 182 x 75.6 plate and unscaled content of 150 x 40 points, the height
// becomes 40 + 75.6 = 115.6, then grows by 40 + 75.6 to 231.2. The width of 150 is less than the
// plate's, so it becomes 202.
engine::Size TransparentMsgBox::sizeForButtons(engine::Size size, const engine::Node* content,
                                               int type) const {
    if (type == 0) return size;
    const engine::Size plate = buttonPlateSize();
    const float contentHeight = content->getContentSize().height * content->getScaleY();
    size.height = std::max(size.height, contentHeight + plate.height);
    if (type == 1 && size.width < plate.width) size.width = plate.width + UiKit::points(20);
    if (type == 2 && size.width < 2 * plate.width + UiKit::points(10))
        size.width = 2 * plate.width + UiKit::points(30);
    size.height += UiKit::points(40) + plate.height * content->getScaleY();
    return size;
}

bool TransparentMsgBox::addBoard(int boardType, const engine::Size& size) {
    engine::Scale9Sprite* board = MsgContentBoardProvider::getInstance()->getMsgBoard(
        boardType, size, UiKit::points(40), UiKit::points(30));
    if (board == nullptr) return false;
    board_ = board;
    // The box takes the size the board really has, which need not be the one asked for. The
    // placing methods read it through getContentSize, so the board has to be added before them.
    setContentSize(board->getContentSize());
    board->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    board->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(board, 0);
    return true;
}

void TransparentMsgBox::placeContent(engine::Node* content, bool belowTop) {
    const engine::Size size = getContentSize();
    content->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    if (belowTop) {
        const float scaledHeight = content->getContentSize().height * content->getScaleY();
        // Leaves 50 points above the content. In a box 231.2 high, content 40 high is centred at
        // 161.2 and ends at 141.2, above the buttons.
        content->setPosition(size.width / 2, size.height - UiKit::points(50) - scaledHeight / 2);
    } else {
        content->setPosition(size.width / 2, size.height / 2);
    }
    // The caller may pass a node that already has a parent, which must be left before addChild;
    // passing false keeps its actions running.
    if (content->getParent() != nullptr) content->removeFromParentAndCleanup(false);
    addChild(content, 1, kContentTag);
}

bool TransparentMsgBox::addCloseButton() {
    engine::Sprite* face = UiKit::sprite("WindowCloseMenuNormal.png", kModule);
    if (face == nullptr) return false;
    // The handler captures this without retaining it; the menu is a child of the box, so the box
    // holds no reference to itself through it.
    auto* item = engine::MenuItemSprite::create(face, nullptr,
                                                [this](engine::Ref* sender) { clickCloseMenu(sender); });
    if (item == nullptr) return false;
    item->setName("box.close");
    engine::Menu* menu = engine::Menu::create(item);
    if (menu == nullptr) return false;
    const engine::Size itemSize = item->getContentSize();
    menu->setPosition(getContentSize().width - itemSize.width / 4,
                      getContentSize().height - itemSize.height / 8);
    addChild(menu, 1, kCloseMenuTag);
    return true;
}

engine::MenuItem* TransparentMsgBox::makeButton(engine::Node* face, const char* name, bool first) {
    engine::Sprite* plate = UiKit::sprite(kPlate, kModule);
    if (plate == nullptr || face == nullptr) return nullptr;
    const engine::Size plateSize = plate->getContentSize() * kPlateScale;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(plateSize);
    holder->setCascadeColorEnabled(true);
    holder->setCascadeOpacityEnabled(true);
    plate->setScale(kPlateScale);
    plate->setPosition(plateSize.width / 2, plateSize.height / 2);
    holder->addChild(plate, 0);
    face->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    face->setPosition(plateSize.width / 2, plateSize.height / 2);
    // A word wider than the plate is shrunk onto it, inside the plate's rim.
    UiKit::fitOnPlate(face, plateSize.width, 20.0f);
    if (face->getParent() != nullptr) face->removeFromParentAndCleanup(false);
    holder->addChild(face, 1);
    auto* item = engine::MenuItemSprite::create(holder, nullptr, [this, first](engine::Ref* sender) {
        if (first)
            clickButton1(sender);
        else
            clickButton2(sender);
    });
    if (item != nullptr) item->setName(name);
    return item;
}

bool TransparentMsgBox::addButtons(int type, engine::Node* button1, engine::Node* button2) {
    if (type == 0) return true;
    const engine::Size size = getContentSize();
    if (button1 == nullptr) {
        engine::log(engine::LogLevel::Warn, kModule, "a box of type %d needs a node for button 1", type);
        return false;
    }
    engine::MenuItem* first = makeButton(button1, "box.ok", true);
    if (first == nullptr) return false;
    const engine::Size plate = first->getContentSize();
    engine::Menu* menu1 = engine::Menu::create(first);
    const float y = UiKit::points(10) + plate.height / 2;
    // A single button is centred; with type 2 the first keeps 30 points from the left edge and the
    // second 30 from the right. In a box 500 wide with 182-wide plates the centres are 121 and
    // 379.
    menu1->setPosition(type == 1 ? size.width / 2 : UiKit::points(30) + plate.width / 2, y);
    addChild(menu1, 2, kButton1MenuTag);
    // A null second button is accepted: the box then shows only the first one, at its left
    // position.
    if (type == 2 && button2 != nullptr) {
        engine::MenuItem* second = makeButton(button2, "box.cancel", false);
        if (second == nullptr) return false;
        engine::Menu* menu2 = engine::Menu::create(second);
        menu2->setPosition(size.width - UiKit::points(30) - plate.width / 2, y);
        addChild(menu2, 2, kButton2MenuTag);
    }
    return true;
}

// Gives the lower-left corner that centres the box on the screen, in the parent's coordinates as
// long as the parent is unscaled. A 400 x 200 box on a 960 x 640 design under a parent at the
// origin goes to (280, 220).
engine::Vec2 TransparentMsgBox::centredPosition() const {
    const engine::Size design = UiKit::designSize();
    const engine::Vec2 parentPosition =
        getParent() != nullptr ? getParent()->getPosition() : engine::Vec2::ZERO;
    return engine::Vec2(design.width / 2 - parentPosition.x - getContentSize().width / 2,
                        design.height / 2 - parentPosition.y - getContentSize().height / 2);
}

void TransparentMsgBox::msgBoxAppear(bool withMask, const engine::Vec2& position) {
    // The mask is a sibling of the box, so the box must have a parent before this call or no mask
    // appears. An existing mask is kept rather than doubled.
    if (withMask && getParent() != nullptr && !mask_) {
        if (engine::Sprite* mask = UiKit::sprite("MaskLayer.png", kModule)) {
            const engine::Size design = UiKit::designSize();
            // Stretches the picture to the design size; the lower bound of 1 avoids a division by
            // zero for an empty picture.
            mask->setScaleX(design.width / std::max(1.0f, mask->getContentSize().width));
            mask->setScaleY(design.height / std::max(1.0f, mask->getContentSize().height));
            // Centred on the box, not on the screen, so it covers the whole screen only when the
            // box itself is centred.
            mask->setPosition(position.x + getContentSize().width / 2,
                              position.y + getContentSize().height / 2);
            getParent()->addChild(mask, getZOrder() - 1, kMaskTag);
            mask_ = mask;
        }
    }
    setModal(!through_);
    setPosition(position);
    // Starts from nothing and grows to full size, slightly overshooting before it settles.
    setScale(0.0f);
    runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kAppearSeconds, 1.0f)));
}

void TransparentMsgBox::msgBoxAppearAndCloseWithTime(bool withMask, const engine::Vec2& position,
                                                     float seconds) {
    msgBoxAppear(withMask, position);
    // The opening time is added so that seconds counts from the fully open box: 2 seconds fire
    // after 2.3. The key is the one msgBoxDisappear uses to cancel the timer.
    scheduleOnce([this](float elapsed) { closeBoxWithTime(elapsed); }, seconds + kAppearSeconds,
                 "closeBoxWithTime");
}

void TransparentMsgBox::closeBoxWithTime(float) {
    unschedule("closeBoxWithTime");
    msgBoxDisappear(nullptr, nullptr);
}

// Both parameters are ignored. Repeated calls return at once, so a timer and a click together
// still give one animation and one close callback.
void TransparentMsgBox::msgBoxDisappear(engine::Node*, void*) {
    if (disappearing_ || closeRequested_) return;
    disappearing_ = true;
    unschedule("closeBoxWithTime");
    // An opening animation still running would go on changing the scale against the closing one.
    stopAllActions();
    runAction(
        engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(kAppearSeconds, 0.0f)),
                                 engine::CallFunc::create([this] { disappearCallBack(); })));
}

// Being a sibling, the mask would not go away with the box and needs its own removal.
void TransparentMsgBox::removeMask() {
    if (mask_) {
        mask_->removeFromParentAndCleanup(true);
        mask_.reset();
    }
}

void TransparentMsgBox::disappearCallBack() {
    if (closeRequested_) return;
    removeMask();
    if (closeCallback_) UiKit::runCallback(closeCallback_.get(), this);
    engine::log(engine::LogLevel::Debug, kModule, "TransparentMsgBox::disappearCallBack()");
    UiKit::releaseBackKey();
    closeRequested_ = true;
    closeRequestFrame_ = engine::Director::getInstance()->getTotalFrames();
}

void TransparentMsgBox::update(float dt) {
    // Removed in the frame after the closing animation ended, never inside it.
    if (closeRequested_ && getParent() != nullptr &&
        engine::Director::getInstance()->getTotalFrames() > closeRequestFrame_) {
        // Removal from the parent can drop the last other reference, so this one keeps the object
        // alive until the function returns.
        engine::RefPtr<TransparentMsgBox> keep(this);
        // Released before the removal, since a callback may itself hold references, even to this
        // box.
        callback1_.reset();
        callback2_.reset();
        closeCallback_.reset();
        setModal(false);
        removeFromParentAndCleanup(true);
        return;
    }
    GameColorLayerBase::update(dt);
}

// Null is ignored here and in the two setters below, so a callback can be replaced but not
// cleared.
void TransparentMsgBox::setButton1CallFunc(engine::CallFuncND* callback) {
    if (callback != nullptr) callback1_ = callback;
}
void TransparentMsgBox::setButton2CallFunc(engine::CallFuncND* callback) {
    if (callback != nullptr) callback2_ = callback;
}
void TransparentMsgBox::setCloseCallFunc(engine::CallFuncND* callback) {
    if (callback != nullptr) closeCallback_ = callback;
}

// Clicking only plays the sound and runs the callback; the box stays open unless something calls
// msgBoxDisappear. Clicks during the closing animation are ignored.
void TransparentMsgBox::clickButton1(engine::Ref*) {
    if (disappearing_) return;
    UiKit::playEffect(Effect_CommonMenu);
    // The temporary reference keeps the callback alive until it returns, even if it installs a
    // different one through setButton1CallFunc.
    if (callback1_) UiKit::runCallback(engine::RefPtr<engine::CallFuncND>(callback1_).get(), this);
}

void TransparentMsgBox::clickButton2(engine::Ref*) {
    if (disappearing_) return;
    UiKit::playEffect(Effect_CommonMenu);
    if (callback2_) UiKit::runCallback(engine::RefPtr<engine::CallFuncND>(callback2_).get(), this);
}

void TransparentMsgBox::clickCloseMenu(engine::Ref* sender) {
    UiKit::playEffect(Effect_CommonMenu);
    // Disabled at once, so further taps during the closing animation do not repeat the sound.
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) item->setEnabled(false);
    msgBoxDisappear(nullptr, nullptr);
}

std::vector<std::string> TransparentMsgBox::inspectTexts() const {
    return UiKit::collectTexts(this);
}
