// The sprite-sheet list of the package: any bytes parse into entries or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <tinyxml2.h>

#include "client/PlistResInfoNode.h"
#include "engine/core/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    tinyxml2::XMLDocument doc;
    if (engine::XmlDocument::parse(doc, bytes, "fuzz") != tinyxml2::XML_SUCCESS) return 0;
    const std::vector<PlistResInfoNode> list = parsePlistResInfoList(doc.RootElement());
    volatile size_t sink = 0;
    for (const PlistResInfoNode& entry : list)
        sink = sink + entry.plistFile.size() + entry.textureFile.size();
    return 0;
}
