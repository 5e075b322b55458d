#include "engine/controls/TextFieldTTF.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/TextInputDispatcher.h"

namespace engine {
namespace {

bool isContinuationByte(char c) {
    // In UTF-8, every byte after the first in a character has the top bits 10; 0xA9, for example,
    // masks to 0x80.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize) {
    return textFieldWithPlaceHolder(placeholder, Size::ZERO, TextHAlignment::LEFT, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    return createWith<TextFieldTTF>([&](TextFieldTTF& field) {
        return field.initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
    });
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName,
                                       float fontSize) {
    placeholder_ = placeholder;
    if (!LabelTTF::initWithString(placeholder, fontName, fontSize, dimensions, alignment)) return false;
    refreshLabel();
    return true;
}

TextFieldTTF::~TextFieldTTF() {
    // The dispatcher must not keep a pointer to a destroyed field.
    if (attached_) Director::getInstance()->getTextInputDispatcher()->removeDelegate(this);
}

bool TextFieldTTF::attachWithIME() {
    return Director::getInstance()->getTextInputDispatcher()->attachDelegateWithIME(this);
}

bool TextFieldTTF::detachWithIME() {
    return Director::getInstance()->getTextInputDispatcher()->detachDelegateWithIME(this);
}

bool TextFieldTTF::canAttachWithIME() {
    return !(delegate_ && delegate_->onTextFieldAttachWithIME(this));
}

bool TextFieldTTF::canDetachWithIME() {
    return !(delegate_ && delegate_->onTextFieldDetachWithIME(this));
}

// Takes text up to the first newline and drops the rest. For "ab\ncd", "ab" is added and the
// newline then closes the input unless the delegate claims it. If the delegate refuses "ab", the
// newline is not handled either.
void TextFieldTTF::insertText(const char* text, std::size_t length) {
    std::string chunk(text, length);
    const std::size_t newline = chunk.find('\n');
    if (newline != std::string::npos) chunk.resize(newline);
    if (!chunk.empty()) {
        if (delegate_ && delegate_->onTextFieldInsertText(this, chunk.c_str(), chunk.size())) return;
        inputText_ += chunk;
        refreshLabel();
    }
    if (newline == std::string::npos) return;
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (inputText_.empty()) return;
    // Steps back to the first byte of the last character, so that a whole character is removed.
    // For the bytes 61 C3 A9, start moves from 2 to 1 and two bytes are erased.
    std::size_t start = inputText_.size() - 1;
    while (start > 0 && isContinuationByte(inputText_[start])) --start;
    const std::size_t length = inputText_.size() - start;
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, inputText_.c_str() + start, length)) return;
    inputText_.erase(start);
    refreshLabel();
}

void TextFieldTTF::setString(const std::string& text) {
    inputText_ = text;
    refreshLabel();
}

// Counts characters rather than bytes, so the bytes 61 C3 A9 count as 2.
std::size_t TextFieldTTF::getCharCount() const {
    std::size_t count = 0;
    for (char c : inputText_) {
        if (!isContinuationByte(c)) ++count;
    }
    return count;
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refreshLabel();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void TextFieldTTF::setColor(const Color3B& color) {
    textColor_ = color;
    refreshLabel();
}

void TextFieldTTF::setSecureTextEntry(bool secure) {
    secure_ = secure;
    refreshLabel();
}

void TextFieldTTF::refreshLabel() {
    // The placeholder is shown as it is, even in secure mode. The base class setters are named
    // because this class's own versions would overwrite the stored text or colour and call this
    // method again.
    if (inputText_.empty()) {
        LabelTTF::setString(placeholder_);
        LabelTTF::setColor(placeholderColor_);
        return;
    }
    // One asterisk stands for each character, not for each byte.
    LabelTTF::setString(secure_ ? std::string(getCharCount(), '*') : inputText_);
    LabelTTF::setColor(textColor_);
}

}  // namespace engine
