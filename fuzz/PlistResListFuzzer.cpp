// The package's lists: the sprite-sheet list (any bytes parse into entries or nothing, never a
// crash) and the manifest of digests (only well-formed digests of plain relative paths are kept).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "app/Sha256.h"
#include "client/PackageManifest.h"
#include "client/PlistResInfoNode.h"
#include "engine/core/XmlDocument.h"
#include "net/SafeRelativePath.h"

namespace {

void manifest(const uint8_t* data, size_t size) {
    PackageManifest parsed;
    parsed.parse(std::string(reinterpret_cast<const char*>(data), size), "/no/such/package/");
    for (const auto& [file, digest] : parsed.entries()) {
        if (!Sha256::isHexDigest(digest) || !SafeRelativePath::isSafe(file)) __builtin_trap();
        if (parsed.check(file) != PackageManifest::Verdict::Missing) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    manifest(data, size);
    const std::vector<unsigned char> bytes(data, data + size);
    tinyxml2::XMLDocument doc;
    if (engine::XmlDocument::parse(doc, bytes, "fuzz") != tinyxml2::XML_SUCCESS) return 0;
    const std::vector<PlistResInfoNode> list = parsePlistResInfoList(doc.RootElement());
    volatile size_t sink = 0;
    for (const PlistResInfoNode& entry : list)
        sink = sink + entry.plistFile.size() + entry.textureFile.size();
    return 0;
}
