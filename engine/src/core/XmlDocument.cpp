/*
 * Fills a caller's tinyxml2 document from a file, bytes or a string, all ending in the byte
 * parser, which logs a failure and leaves the document empty.
 */
#include "engine/core/XmlDocument.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kModule = "XmlDocument";
}

tinyxml2::XMLError XmlDocument::loadFile(tinyxml2::XMLDocument& doc, const std::string& name) {
    doc.Clear();
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(name);
    // A missing file and an empty one look the same here and return the same error code.
    if (bytes.empty()) {
        log(LogLevel::Error, kModule, "cannot load \"%s\": the file is missing or empty", name.c_str());
        return tinyxml2::XML_ERROR_FILE_NOT_FOUND;
    }
    return parse(doc, bytes, name);
}

tinyxml2::XMLError XmlDocument::parse(tinyxml2::XMLDocument& doc, const std::vector<unsigned char>& bytes,
                                      const std::string& origin) {
    doc.Clear();
    // The length is passed along, so the bytes need no terminating zero.
    const tinyxml2::XMLError result = doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (result != tinyxml2::XML_SUCCESS) {
        log(LogLevel::Error, kModule, "cannot parse \"%s\": %s (line %d); check the file or the read key",
            origin.c_str(), doc.ErrorStr() ? doc.ErrorStr() : "error", doc.ErrorLineNum());
        // Cleared only after logging, because the error text and line number live in the document;
        // the code to return was copied before.
        doc.Clear();
    }
    return result;
}

tinyxml2::XMLError XmlDocument::parse(tinyxml2::XMLDocument& doc, const std::string& text,
                                      const std::string& origin) {
    return parse(doc, std::vector<unsigned char>(text.begin(), text.end()), origin);
}

}  // namespace engine
