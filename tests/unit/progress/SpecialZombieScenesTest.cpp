// The scene list of a special zombie in the help: "0" for every scene, else scene numbers by text.
#include <gtest/gtest.h>

#include "progress/SpecialZombieScenes.h"

namespace {

TEST(SpecialZombieScenes, ListsHoldTheirScenesOnly) {
    struct Case {
        const char* list;
        int scene;
        bool listed;
    } cases[] = {
        {"2,5", 5, true},                      // in the battle of scene 5
        {"2,5", 3, false},                     // not in the battle of scene 3
        {"2,5", 2, true},  {"0", 1, true},     // every scene, the main menu's scene 1 too
        {"0", 12, true},   {"0", 13, false},   // past the scene count
        {"0", 0, false},                       // no scene
        {"", 1, false},                        // an empty list holds nothing
        {",", 1, false},   {"1,,3", 3, true},  // empty items are skipped
        {",1", 1, true},   {"1, 3", 3, true},  // spaces round an item do not count
        {"05", 5, false},                      // items are compared as texts
        {"5a", 5, false},  {"12", 1, false},   // "1" is not found inside "12"
        {"0,3", 1, false},                     // "0" means every scene only on its own
        {"0,3", 3, true},  {"13", 13, false},  // a number past the scene count names no scene
        {"-1", -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpecialZombieScenes::contains(c.list, c.scene, 12), c.listed)
            << "\"" << c.list << "\" scene " << c.scene;
}

TEST(SpecialZombieScenes, ScenesComeInAscendingOrderWithinTheCount) {
    EXPECT_EQ(SpecialZombieScenes::scenes("9,3,13,3", 12), (std::vector<int>{3, 9}));
    EXPECT_EQ(SpecialZombieScenes::scenes("0", 3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(SpecialZombieScenes::scenes("", 12).empty());
    EXPECT_TRUE(SpecialZombieScenes::everyScene(" 0 "));
    EXPECT_FALSE(SpecialZombieScenes::everyScene("0,0"));
}

}  // namespace
