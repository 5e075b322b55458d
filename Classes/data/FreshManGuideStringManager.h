#pragma once

#include "data/XmlStringTable.h"

// The newcomer guide's texts, from "XMLDocuments/FreshManGuideString.xml": step n reads element
// "s<n + 1>".
class FreshManGuideStringManager {
public:
    static constexpr const char* kDocument = "XMLDocuments/FreshManGuideString.xml";

    static FreshManGuideStringManager* getInstance();
    /// Forgets the loaded document, as before the first init().
    void reset() { table_.clear(); }
    bool init();
    // The text of a guide step (GameFreshManGuideStep); "" when there is none.
    const char* getStringByID(int step) const { return table_.text(static_cast<long long>(step) + 1); }

private:
    FreshManGuideStringManager() = default;
    XmlStringTable table_;
};
