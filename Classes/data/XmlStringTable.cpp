/*
 * Keeps one parsed XML document and answers text lookups by turning a numeric id into an element
 * name.
 */
#include "data/XmlStringTable.h"

#include <cstdio>

#include "engine/core/XmlDocument.h"

bool XmlStringTable::load(const std::string& name) {
    name_ = name;
    // Emptied first, so a failed load cannot leave the previous document's texts in place.
    doc_.Clear();
    // The loader logs its own error naming the file.
    return engine::XmlDocument::loadFile(doc_, name) == tinyxml2::XML_SUCCESS &&
           doc_.RootElement() != nullptr;
}

const char* XmlStringTable::text(long long id) const {
    const tinyxml2::XMLElement* root = doc_.RootElement();
    if (root == nullptr) return "";
    char element[32];
    // Id 118 gives "s118"; even the longest 64-bit id fits in 32 bytes.
    std::snprintf(element, sizeof(element), "s%lld", id);
    const tinyxml2::XMLElement* entry = root->FirstChildElement(element);
    if (entry == nullptr || entry->GetText() == nullptr) return "";
    return entry->GetText();
}
