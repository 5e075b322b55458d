#pragma once

#include <string>

namespace engine {

/// A receiver of typed text (text fields). At most one delegate is attached at a time.
class TextInputDelegate {
public:
    virtual ~TextInputDelegate();
    /// Asked before attaching / detaching; answering false refuses.
    virtual bool canAttachWithIME() { return true; }
    virtual bool canDetachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}
    /// `text` is UTF-8 (may be several characters, or "\n" for the return key).
    virtual void insertText(const char* text, std::size_t length) {}
    /// Removes the last character.
    virtual void deleteBackward() {}
    virtual std::string getContentText() { return {}; }
};

}  // namespace engine
