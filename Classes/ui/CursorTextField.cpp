#include "ui/CursorTextField.h"

#include <cmath>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Image.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture2D.h"

namespace {
constexpr const char* kModule = "CursorTextField";
}

CursorTextField* CursorTextField::textFieldWithPlaceHolder(const std::string& placeholder,
                                                           const std::string& fontName, float fontSize,
                                                           const engine::Size& dimensions) {
    return engine::createWith<CursorTextField>([&](CursorTextField& field) {
        if (!field.initWithPlaceHolder("", dimensions, engine::TextHAlignment::LEFT, fontName, fontSize) ||
            !field.buildCursor(fontSize)) {
            return false;
        }
        field.setPlaceHolder(placeholder);
        field.setDelegate(&field);
        return true;
    });
}

CursorTextField::~CursorTextField() {
    // Leaves no pointer to the destroyed field in a dispatcher.
    engine::TouchDispatcher::forgetDelegateEverywhere(this);
}

bool CursorTextField::buildCursor(float fontSize) {
    const int w = 4;
    // The picture is as many pixels high as the font on this screen: size 24 at a scale factor of
    // 2 gives 48. A tiny font still gets one pixel.
    const int h = std::max(
        1,
        static_cast<int>(std::lround(fontSize * engine::Director::getInstance()->getContentScaleFactor())));
    // Four bytes per pixel, all 255, make an opaque white block; 4 by 48 pixels take 768 bytes.
    engine::RefPtr<engine::Image> white(engine::Image::createWithRawData(
        std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255), w, h));
    engine::Texture2D* texture = white ? engine::Texture2D::createWithImage(white.get()) : nullptr;
    cursor_ = texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (cursor_ == nullptr) {
        engine::log(engine::LogLevel::Warn, kModule, "cannot make the cursor picture");
        return false;
    }
    inputString_.clear();
    cursorPosition_ = engine::Vec2(0, getContentSize().height / 2);
    cursor_->setPosition(cursorPosition_);
    cursor_->setVisible(false);
    addChild(cursor_);
    // One blink takes half a second. It keeps running while the cursor is hidden, so openIME()
    // only has to change the visibility.
    cursorBlink_ = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)));
    cursor_->runAction(cursorBlink_);
    return true;
}

void CursorTextField::onEnter() {
    engine::TextFieldTTF::onEnter();
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void CursorTextField::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // The keyboard is let go before the field leaves the stage, so that it does not keep typing
    // into a field no longer shown.
    if (isAttachedWithIME()) detachWithIME();
    engine::TextFieldTTF::onExit();
}

bool CursorTextField::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    touchLocation_ = touch->getLocation();
    // Only the place of the touch is noted; the touch is not claimed, so the field does not open
    // the keyboard by itself.
    return false;
}

void CursorTextField::openIME() {
    cursor_->setVisible(true);
    attachWithIME();
}

void CursorTextField::closeIME() {
    cursor_->setVisible(false);
    detachWithIME();
}

void CursorTextField::moveCursorToEnd() {
    // An empty input puts the cursor at the left edge, whatever width the field has then.
    const float width = inputString_.empty() ? 0.0f : getContentSize().width;
    cursorPosition_ = engine::Vec2(width, getContentSize().height / 2);
    cursor_->setPosition(cursorPosition_);
}

void CursorTextField::showInput() {
    // The text must be set first, because the cursor's place comes from the new width.
    setString(inputString_);
    moveCursorToEnd();
}

bool CursorTextField::onTextFieldAttachWithIME(engine::TextFieldTTF*) {
    if (!inputString_.empty()) moveCursorToEnd();
    return false;
}

bool CursorTextField::onTextFieldDetachWithIME(engine::TextFieldTTF*) {
    return false;
}

bool CursorTextField::onTextFieldInsertText(engine::TextFieldTTF*, const char* text, std::size_t length) {
    engine::log(engine::LogLevel::Debug, kModule, "Width: %f", getContentSize().width);
    engine::log(engine::LogLevel::Debug, kModule, "Text: %s", text);
    engine::log(engine::LogLevel::Debug, kModule, "Length: %d", static_cast<int>(length));
    if (length == 1 && text[0] == '\n') return false;  // the return key: the keyboard closes
    // A limit of 0 means no limit. Sizes are in bytes, and text that does not fit is dropped
    // whole: with limit 10 and 8 bytes held, 2 more are taken but 3 are not.
    if (maxLength_ == 0 || inputString_.size() + length <= maxLength_) {
        inputString_.append(text, length);
        showInput();
    }
    return true;
}

bool CursorTextField::onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, std::size_t length) {
    // Removes as many bytes as the caller names, so a character of several bytes can go at once.
    // The comparison keeps the unsigned difference from wrapping: deleting 3 from 2 leaves an
    // empty string.
    inputString_.resize(inputString_.size() >= length ? inputString_.size() - length : 0);
    showInput();
    return true;
}

void CursorTextField::clearInputString() {
    inputString_.clear();
    setString("");
    cursorPosition_ = engine::Vec2::ZERO;
    cursor_->setPosition(cursorPosition_);
}

void CursorTextField::setInputStrng(const std::string& text) {
    // Replaces the whole input; maxLength_ is applied to typed text only.
    inputString_ = text;
    showInput();
}
