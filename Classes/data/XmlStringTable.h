#pragma once

#include <string>

#include <tinyxml2.h>

// One string document: a root element with one child per text, named "s" + decimal id (<s118>...).
// Loaded by name through the engine's XML loader, so packaged documents arrive descrambled.
class XmlStringTable {
public:
    // Replaces the loaded document; false (the table is then empty) when it cannot be read or parsed.
    bool load(const std::string& name);
    // Forgets the document, as before the first load.
    void clear() {
        doc_.Clear();
        name_.clear();
    }
    // The text of element "s<id>"; "" when the document or the element is missing or empty. The
    // pointer stays valid until the next load.
    const char* text(long long id) const;
    bool isLoaded() const { return doc_.RootElement() != nullptr; }
    const std::string& getName() const { return name_; }

private:
    tinyxml2::XMLDocument doc_;
    std::string name_;
};
