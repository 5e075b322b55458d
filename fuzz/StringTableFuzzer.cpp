// The XML string tables: the game texts, the guide texts and the game-wall texts, each loaded from
// the package by the real loader and queried for every id the document names plus the edges.

#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "data/FreshManGuideStringManager.h"
#include "data/GameStringManager.h"
#include "data/stringManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/XmlDocument.h"

namespace {

std::filesystem::path& package() {
    static std::filesystem::path dir;
    return dir;
}

// The ids the elements of the root name ("s118" is 118), and a few the table cannot hold.
std::vector<long long> idsNamedIn(const std::string& text) {
    std::vector<long long> ids = {-1, 0, 1, 2147483647LL, -2147483648LL};
    tinyxml2::XMLDocument doc;
    if (engine::XmlDocument::parse(doc, text, "fuzz") != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return ids;
    int budget = 64;
    for (const auto* e = doc.RootElement()->FirstChildElement(); e && budget-- > 0;
         e = e->NextSiblingElement()) {
        const char* name = e->Name();
        if (name[0] == 's') ids.push_back(std::strtoll(name + 1, nullptr, 10));
    }
    return ids;
}

void checkText(const char* value) {
    if (value == nullptr) __builtin_trap();  // lookups answer "" for a missing text, never null
    (void)std::strlen(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    package() = fuzzsupport::scratchFolder("StringTableFuzzer");
    engine::FileUtils::getInstance()->setSearchPaths({package().string()});
    engine::FileUtils::getInstance()->setWritablePath((package() / "writable").string() + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* name : {GameStringManager::kDocument, FreshManGuideStringManager::kDocument,
                             "gamewall/string.xml", "gamewall/string_en.xml"})
        fuzzsupport::writeFile(package() / name, data, size);
    const std::vector<long long> ids = idsNamedIn(fuzzsupport::text(data, size));

    GameStringManager* game = GameStringManager::getInstance();
    FreshManGuideStringManager* guide = FreshManGuideStringManager::getInstance();
    stringManager* wall = stringManager::getInstance();
    game->init();
    guide->init();
    wall->init(size % 2 == 0);
    for (long long id : ids) {
        const int asInt = static_cast<int>(id);
        checkText(game->getStringByID(asInt));
        checkText(guide->getStringByID(asInt));
        checkText(wall->getString(static_cast<unsigned>(id)));
    }
    return 0;
}
