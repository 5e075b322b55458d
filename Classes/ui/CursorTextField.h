#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/TextFieldDelegate.h"
#include "engine/controls/TextFieldTTF.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TargetedTouchDelegate.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine

// The one-line text entry of the exchange-code and suggestion windows: a TTF text with a blinking
// cursor after the last character and an optional length limit (in bytes; 0 means none). Its
// window opens the keyboard with openIME and closes it with closeIME; a tap on the field itself
// does nothing. A chunk of typed text that would pass the limit is refused whole.
class CursorTextField : public engine::TextFieldTTF,
                        public engine::TextFieldDelegate,
                        public engine::TargetedTouchDelegate {
public:
    static CursorTextField* textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize,
                                                     const engine::Size& dimensions = engine::Size::ZERO);
    ~CursorTextField() override;

    void openIME();
    void closeIME();
    void clearInputString();
    void setInputStrng(const std::string& text);
    const std::string& getInputString() const { return inputString_; }
    void setMaxLength(std::uint8_t maxLength) { maxLength_ = maxLength; }
    std::uint8_t getMaxLength() const { return maxLength_; }
    engine::Sprite* getCursor() const { return cursor_; }
    const engine::Vec2& getTouchLocation() const { return touchLocation_; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, std::size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deletedText,
                                   std::size_t length) override;

protected:
    friend class engine::CreateAccess;
    CursorTextField() = default;
    bool buildCursor(float fontSize);
    void showInput();
    void moveCursorToEnd();

    engine::Vec2 touchLocation_;
    engine::Sprite* cursor_ = nullptr;
    engine::Action* cursorBlink_ = nullptr;
    engine::Vec2 cursorPosition_;
    std::string inputString_;
    std::uint8_t maxLength_ = 11;
};
