#pragma once

#include <string>

#include <tinyxml2.h>

// A server reply read by element name: a declaration and elements at the top level, lists as a
// count element and groups "data0", "data1", ... Missing elements read as "" (numbers as 0). Loops
// over groups use groupCount, never the count element alone: a reply's count is outside input.
class ReplyDocument {
public:
    explicit ReplyDocument(const std::string& body);

    bool isParsed() const { return parsed_; }
    bool has(const char* name) const { return element(name) != nullptr; }
    // The text of a top-level element.
    std::string text(const char* name) const;
    // Its leading decimal number ("0012" is 12, "" and "abc" are 0), like the C library's atoi.
    int number(const char* name) const;
    // An element inside the top-level group `group`.
    bool has(const std::string& group, const char* name) const;
    std::string text(const std::string& group, const char* name) const;
    int number(const std::string& group, const char* name) const;

    const tinyxml2::XMLElement* element(const char* name) const;
    const tinyxml2::XMLElement* element(const std::string& group, const char* name) const;
    const tinyxml2::XMLDocument& document() const { return doc_; }

    static int toNumber(const std::string& text);
    // "data%d" and friends.
    static std::string groupName(const char* prefix, int index);
    // How many groups prefix0, prefix1, ... to read: the count element's value, cut at the first
    // group missing from the reply, so a huge or lying count costs nothing.
    int groupCount(const char* countName, const char* prefix) const;

private:
    tinyxml2::XMLDocument doc_;
    bool parsed_ = false;
};
