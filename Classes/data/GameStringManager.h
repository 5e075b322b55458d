#pragma once

#include "data/XmlStringTable.h"

// Every user-visible text of the game by number, from "XMLDocuments/GameString_CN.xml".
class GameStringManager {
public:
    static constexpr const char* kDocument = "XMLDocuments/GameString_CN.xml";

    static GameStringManager* getInstance();
    /// Forgets the loaded document, as before the first init().
    void reset() { table_.clear(); }
    // Loads the document; false (every lookup then answers "") when it cannot be read.
    bool init();
    // The text of element "s<id>"; "" when there is none.
    const char* getStringByID(int id) const { return table_.text(id); }

private:
    GameStringManager() = default;
    XmlStringTable table_;
};
