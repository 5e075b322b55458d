#pragma once

#include "data/XmlStringTable.h"

// The texts of the promoted-games wall: "gamewall/string.xml" (Chinese) or "gamewall/string_en.xml".
class stringManager {
public:
    static constexpr unsigned char kChinese = 1;

    static stringManager* getInstance();
    /// Forgets the loaded document, as before the first init().
    void reset() { table_.clear(); }
    // Loads the Chinese document when the host reports a Chinese system language, else the English one.
    bool init(bool chineseSystemLanguage);
    // Reloads: 1 = "gamewall/string.xml", anything else = "gamewall/string_en.xml".
    bool setLocal(unsigned char lang);
    // The text of element "s<id>"; "" when the document or the element is missing.
    const char* getString(unsigned id) const { return table_.text(id); }

private:
    stringManager() = default;
    XmlStringTable table_;
};
