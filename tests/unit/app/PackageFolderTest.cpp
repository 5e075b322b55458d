// Where the programs find the package, and what they say when there is none.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "app/GameSettings.h"
#include "app/PackageFolder.h"
#include "support/TempFolder.h"

namespace {

// A folder holding the package's marker file.
void makePackage(const testsupport::TempFolder& folder) {
    std::filesystem::create_directories(folder / "XMLDocuments");
    std::ofstream(folder / PackageFolder::kMarker) << "<plist/>";
}

TEST(PackageFolderTest, TheEnvironmentNamesThePackageOrTheFileItLacks) {
    const testsupport::TempFolder package("package"), empty("not-a-package");
    makePackage(package);
    const std::string before = GameSettings::resourcesFromEnvironment();
    const struct {
        std::string folder;
        bool found;
    } cases[] = {{package.path().string(), true}, {empty.path().string(), false}, {"/no/such/folder", false}};
    for (const auto& c : cases) {
        setenv(GameSettings::kResourcesVariable, c.folder.c_str(), 1);
        std::string error;
        const std::string found = PackageFolder::find("zombies", error);
        EXPECT_EQ(found.empty(), !c.found) << c.folder;
        if (c.found) {
            EXPECT_EQ(found, c.folder + "/");
        } else {
            EXPECT_NE(error.find(c.folder + "/" + PackageFolder::kMarker), std::string::npos) << error;
            EXPECT_NE(error.find(GameSettings::kResourcesVariable), std::string::npos) << error;
        }
        // A folder given on a command line is checked the same way.
        error.clear();
        EXPECT_EQ(PackageFolder::check(c.folder, error).empty(), !c.found) << c.folder;
        EXPECT_EQ(error.empty(), c.found) << error;
    }
    if (before.empty())
        unsetenv(GameSettings::kResourcesVariable);
    else
        setenv(GameSettings::kResourcesVariable, before.c_str(), 1);
}

}  // namespace
