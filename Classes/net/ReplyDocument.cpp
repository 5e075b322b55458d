/*
 * Parses the reply once in the constructor and answers all later lookups from that tree. The text,
 * number and has methods go through element, which gives null after a failed parse, so a broken
 * reply reads like one with no elements.
 */
#include "net/ReplyDocument.h"

#include <cstdlib>

ReplyDocument::ReplyDocument(const std::string& body) {
    // An empty body is a parse error in tinyxml2, so it leaves parsed_ false.
    parsed_ = doc_.Parse(body.data(), body.size()) == tinyxml2::XML_SUCCESS;
}

const tinyxml2::XMLElement* ReplyDocument::element(const char* name) const {
    return parsed_ ? doc_.FirstChildElement(name) : nullptr;
}

const tinyxml2::XMLElement* ReplyDocument::element(const std::string& group, const char* name) const {
    const auto* outer = element(group.c_str());
    return outer ? outer->FirstChildElement(name) : nullptr;
}

namespace {
std::string textOf(const tinyxml2::XMLElement* e) {
    // GetText gives null for an element without leading text, such as <a/>, and a std::string must
    // not be built from null.
    const char* t = e ? e->GetText() : nullptr;
    return t ? std::string(t) : std::string();
}
}  // namespace

std::string ReplyDocument::text(const char* name) const {
    return textOf(element(name));
}
int ReplyDocument::number(const char* name) const {
    return toNumber(text(name));
}
bool ReplyDocument::has(const std::string& group, const char* name) const {
    return element(group, name) != nullptr;
}
std::string ReplyDocument::text(const std::string& group, const char* name) const {
    return textOf(element(group, name));
}
int ReplyDocument::number(const std::string& group, const char* name) const {
    return toNumber(text(group, name));
}

int ReplyDocument::toNumber(const std::string& text) {
    // Leading blanks and a sign are accepted and reading stops at the first other character: "
    // -7x" gives -7.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string ReplyDocument::groupName(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

int ReplyDocument::groupCount(const char* countName, const char* prefix) const {
    const int declared = number(countName);
    // With a count of 5 and groups data0, data1 and data3 the result is 2; a negative count gives
    // 0.
    int present = 0;
    while (present < declared && element(groupName(prefix, present).c_str()) != nullptr) ++present;
    return present;
}
