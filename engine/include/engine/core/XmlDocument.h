#pragma once
// XML documents loaded by name through FileUtils, so package files pass the read filter (the
// game's scrambled documents arrive plain) and writable-folder files are read as stored.

#include <string>
#include <vector>

#include <tinyxml2.h>

namespace engine {

class XmlDocument {
public:
    /// Resolves `name` with FileUtils, reads it whole and parses it into `doc`. Returns
    /// XML_SUCCESS, XML_ERROR_FILE_NOT_FOUND when nothing could be read, or the parser's error;
    /// every failure logs one line naming the file. A document that failed holds no elements.
    static tinyxml2::XMLError loadFile(tinyxml2::XMLDocument& doc, const std::string& name);

    /// Parses bytes already in memory (a server reply, a sub-document). `origin` names the
    /// source in the log line on failure.
    static tinyxml2::XMLError parse(tinyxml2::XMLDocument& doc, const std::vector<unsigned char>& bytes,
                                    const std::string& origin);
    static tinyxml2::XMLError parse(tinyxml2::XMLDocument& doc, const std::string& text,
                                    const std::string& origin);
};

}  // namespace engine
