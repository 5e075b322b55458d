#pragma once

#include <cstddef>

namespace engine {

class TextFieldTTF;

/// Watches a TextFieldTTF. Each call may refuse what is about to happen by answering true.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    /// The field is about to receive the keyboard.
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { return false; }
    /// The field is about to lose the keyboard.
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { return false; }
    /// `text` is about to be appended; "\n" alone is the return key (refusing it keeps the
    /// keyboard open, accepting it closes the keyboard).
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, std::size_t length) {
        return false;
    }
    /// The last character, `deletedText`, is about to be removed.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deletedText,
                                           std::size_t length) {
        return false;
    }
};

}  // namespace engine
