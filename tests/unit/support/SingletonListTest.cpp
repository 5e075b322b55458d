// The one list of singletons that tests and fuzzers put back: it names every class of the engine
// and the game that has a getInstance(), and what it puts back reads as at first use.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "app/SceneFlow.h"
#include "data/Kest.h"
#include "engine/core/FileUtils.h"
#include "progress/GameStorageManager.h"
#include "support/GameSingletons.h"

namespace {

namespace fs = std::filesystem;

// Every class whose header declares `static T* getInstance()` (or `T&`) under `root`.
std::set<std::string> classesWithGetInstance(const fs::path& root) {
    const std::regex declaration(R"(static\s+(\w+)\s*[*&]\s*getInstance\(\))");
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
            found.insert((*it)[1]);
    }
    return found;
}

TEST(SingletonList, NamesEveryClassWithAGetInstance) {
    std::set<std::string> listed;
    for (const auto& row : testsupport::gameSingletons()) listed.insert(row.name);
    for (const auto& row : testsupport::engineSingletons()) listed.insert(row.name);
    std::set<std::string> classes = classesWithGetInstance(fs::path(ZOMBIES_SOURCE_DIR) / "Classes");
    classes.merge(classesWithGetInstance(fs::path(ZOMBIES_SOURCE_DIR) / "engine/include"));
    ASSERT_GE(classes.size(), 40u) << "the scan found too few classes: has the tree moved?";
    for (const std::string& name : classes)
        EXPECT_TRUE(listed.count(name)) << name << " has getInstance() but no row in tests/support";
}

// State a case leaves behind, and how the first use reads it.
TEST(SingletonList, PutsBackWhatACaseChanged) {
    struct Case {
        const char* what;
        void (*change)();
        bool (*asAtFirstUse)();
    };
    const Case cases[] = {
        {"search paths", [] { engine::FileUtils::getInstance()->setSearchPaths({"/nowhere"}); },
         [] {
             return engine::FileUtils::getInstance()->getSearchPaths() !=
                    std::vector<std::string>{"/nowhere"};
         }},
        {"the record", [] { GameStorageManager::getInstance()->setGlobalCurPlayerCoins(12345); },
         [] { return GameStorageManager::getInstance()->getGloabalCurPlayerCoins() != 12345u; }},
        {"the scene flow", [] { SceneFlow::get().selectedSceneId = 7; },
         [] { return SceneFlow::get().selectedSceneId == 0; }},
        {"the resource key", [] { Kest::getInstance()->setHexKey(0x1234); },
         [] { return Kest::getInstance()->getKeyMode() == Kest::kNoKey; }},
    };
    for (const Case& c : cases) {
        c.change();
        testsupport::resetGameSingletons();
        EXPECT_TRUE(c.asAtFirstUse()) << c.what;
    }
    // A second reset in a row finds nothing to do and breaks nothing.
    testsupport::resetGameSingletons();
}

}  // namespace
