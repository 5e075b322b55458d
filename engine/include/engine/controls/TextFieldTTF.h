#pragma once
// TextFieldTTF: a one-line text entry drawn as a TTF label. While empty it shows its placeholder
// in the placeholder colour. attachWithIME() connects it to the director's text-input dispatcher
// (the platform then opens its text input), detachWithIME() disconnects it. Typed text is appended
// and the delete key removes the last UTF-8 character; a delegate can refuse each change.
// The return key closes the keyboard unless the delegate refuses the "\n".

#include <string>

#include "engine/controls/TextFieldDelegate.h"
#include "engine/core/TextInputDelegate.h"
#include "engine/draw/LabelTTF.h"

namespace engine {

class TextFieldTTF : public LabelTTF, public TextInputDelegate {
public:
    /// Null (logged) when the font cannot be loaded.
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    virtual bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                     TextHAlignment alignment, const std::string& fontName, float fontSize);
    ~TextFieldTTF() override;

    /// Opens / closes the keyboard for this field. False when refused.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const { return attached_; }

    /// The entered text (not the placeholder).
    void setString(const std::string& text);
    const std::string& getString() const { return inputText_; }
    /// Number of UTF-8 characters entered.
    std::size_t getCharCount() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color3B& color);
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }
    /// The colour of entered text.
    void setColor(const Color3B& color) override;
    /// Shows a '*' per character instead of the text.
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return secure_; }

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // Text input from the dispatcher.
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void didAttachWithIME() override { attached_ = true; }
    void didDetachWithIME() override { attached_ = false; }
    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;
    std::string getContentText() override { return inputText_; }

protected:
    friend class CreateAccess;
    TextFieldTTF() = default;
    /// Shows the text, or the placeholder when there is none.
    void refreshLabel();

    std::string inputText_;
    std::string placeholder_;
    Color3B textColor_ = Color3B::WHITE;
    Color3B placeholderColor_ = Color3B(127, 127, 127);
    TextFieldDelegate* delegate_ = nullptr;
    bool secure_ = false;
    bool attached_ = false;
};

}  // namespace engine
