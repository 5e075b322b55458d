// The package manifest: which lines it takes, and what it says of the files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Sha256.h"
#include "client/PackageManifest.h"
#include "support/TempFolder.h"

namespace {

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string digestOf(const std::string& text) {
    return Sha256::hex(text.data(), text.size());
}

}  // namespace

TEST(PackageManifest, TakesOnlyDigestsOfPlainRelativePaths) {
    const std::string d = digestOf("x");
    PackageManifest manifest;
    manifest.parse(d + "  config/a.csv\n" +             // taken
                       d + "  Sound/b.ogg\r\n" +        // taken, CR dropped
                       d + " config/one-space.csv\n" +  // sha256sum's binary mark is not written
                       d + "  ../outside.txt\n" +       // leaves the package
                       d + "  /etc/passwd\n" +          // absolute
                       d.substr(0, 63) + "g  bad-digest.csv\n" + "no digest at all\n",
                   "/package/");
    std::vector<std::string> files;
    for (const auto& [file, digest] : manifest.entries()) files.push_back(file);
    EXPECT_EQ(files, (std::vector<std::string>{"Sound/b.ogg", "config/a.csv"}));
}

TEST(PackageManifest, TellsGoodDamagedMissingAndUnlistedFiles) {
    testsupport::TempFolder package("zombies-manifest");
    writeText(package / "config/a.csv", "id,value\n1,2\n");
    writeText(package / "UIElement/sheet.png", "picture");
    writeText(package / "extra.txt", "not listed");
    PackageManifest manifest;
    manifest.parse(digestOf("id,value\n1,2\n") + "  config/a.csv\n" + digestOf("picture") +
                       "  UIElement/sheet.png\n" + digestOf("gone") + "  UIElement/gone.png\n",
                   package.str());
    writeText(package / "UIElement/sheet.png", "pictureZ");  // damaged after packaging

    struct Case {
        const char* file;
        PackageManifest::Verdict verdict;
    } cases[] = {
        {"config/a.csv", PackageManifest::Verdict::Good},
        {"UIElement/sheet.png", PackageManifest::Verdict::Damaged},
        {"UIElement/gone.png", PackageManifest::Verdict::Missing},
        {"extra.txt", PackageManifest::Verdict::Unlisted},
    };
    for (const Case& c : cases) EXPECT_EQ(manifest.check(c.file), c.verdict) << c.file;
    EXPECT_EQ(manifest.damagedFiles(),
              (std::vector<std::string>{"UIElement/gone.png", "UIElement/sheet.png"}));
}
