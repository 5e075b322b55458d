/*
 * Checks how files are found, read, filtered and written, using real files in a temporary
 * directory. Tests place their input with put(), which bypasses FileUtils, and then read it
 * through the FileUtils singleton, which SetUp() points at a package folder and a writable folder.
 * The recurring rule is that the read filter changes bytes from everywhere except the writable
 * folder, judged by where the file really is. flipFilter() makes that visible in the returned
 * text. The last two tests take the same route through XmlDocument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/LogCapture.h"
#include "engine/core/XmlDocument.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// A package folder and a writable folder in a fresh temporary directory; the read filter
// flips every byte so filtered and raw reads are told apart.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this suite do not share files.
        root_ = fs::temp_directory_path() /
                ("fileutils-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an interrupted earlier run may have left behind.
        fs::remove_all(root_);
        // Only the package folder is made here. The writable folder stays absent, which
        // WritableFolderCreatedOnFirstUse depends on.
        fs::create_directories(package() + "sub");
        // The singleton lives across tests, so it is reset before this test's folders are set.
        files().reset();
        files().setSearchPaths({package()});
        files().setWritablePath(writable());
    }
    void TearDown() override {
        files().reset();
        fs::remove_all(root_);
    }

    static FileUtils& files() { return *FileUtils::getInstance(); }
    // Both folder names end in a slash because the tests append file names directly and compare
    // the results as exact strings.
    std::string package() const { return (root_ / "package").string() + "/"; }
    std::string writable() const { return (root_ / "writable").string() + "/"; }
    // Writes the bytes exactly as given and creates missing parent folders. The temporary stream
    // closes at the end of the statement, so the file is complete before any read.
    static void put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }
    // Flipping bit 0x20 swaps the case of ASCII letters: 'a' (0x61) becomes 'A' (0x41), so "abc"
    // reads as "ABC" when filtered. Applying it twice restores the input, which the XML test uses
    // to prepare its file.
    static void flipFilter() {
        files().setReadFilter([](std::vector<unsigned char>& bytes, const std::string&) {
            for (auto& b : bytes) b = static_cast<unsigned char>(b ^ 0x20);
        });
    }

    fs::path root_;
};

TEST_F(FileUtilsTest, ReadFilterAppliesToPackageFilesOnly) {
    put(package() + "sub/a.txt", "abc");
    put(writable() + "config/a.txt", "abc");
    put((root_ / "elsewhere.txt").string(), "abc");
    flipFilter();

    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"sub/a.txt", "ABC"},                             // found through the search path
        {package() + "sub/a.txt", "ABC"},                 // the same file named absolutely
        {package() + "sub/../sub/a.txt", "ABC"},          // not normalised by the caller
        {(root_ / "elsewhere.txt").string(), "ABC"},      // outside the writable folder
        {writable() + "config/a.txt", "abc"},             // writable folder: raw
        {package() + "../writable/config/a.txt", "abc"},  // reaches the writable folder by ".."
    };
    // Upper case means the filter ran. The two names containing ".." show that the decision
    // follows the resolved location and not the spelling of the path.
    for (const auto& c : cases) EXPECT_EQ(text(files().getFileData(c.name)), c.expected) << c.name;
}

TEST_F(FileUtilsTest, WritableFolderAsSearchPathStaysRaw) {
    // The updater puts newer copies in the writable folder; a game that searches it first
    // must get those bytes as they were stored.
    put(package() + "t.csv", "pkg");
    put(writable() + "t.csv", "new");
    // In front, the writable folder wins over the package copy of the same name. The file is then
    // found by a relative name and must still count as writable, otherwise the text would be
    // "NEW".
    files().addSearchPath(writable(), /*front=*/true);
    flipFilter();
    EXPECT_EQ(files().fullPathForFilename("t.csv"), writable() + "t.csv");
    EXPECT_EQ(text(files().getFileData("t.csv")), "new");
}

TEST_F(FileUtilsTest, SimilarlyNamedFolderIsNotTheWritableFolder) {
    // "writable2" begins with the same characters as "writable", so a bare string prefix test
    // would take it for the writable folder. The match has to end at a folder boundary.
    put(root_.string() + "/writable2/x.txt", "abc");
    flipFilter();
    EXPECT_FALSE(files().isInWritablePath(root_.string() + "/writable2/x.txt"));
    EXPECT_EQ(text(files().getFileData(root_.string() + "/writable2/x.txt")), "ABC");
}

TEST_F(FileUtilsTest, FilterSeesFullPath) {
    put(package() + "sub/b.bin", "x");
    std::string seen;
    // The filter gets the resolved path and not the name that was asked for. It holds a reference
    // to a local variable, so no read may pass through it after this test body ends.
    files().setReadFilter([&](std::vector<unsigned char>&, const std::string& path) { seen = path; });
    files().getFileData("sub/b.bin");
    EXPECT_EQ(seen, package() + "sub/b.bin");
}

TEST_F(FileUtilsTest, ObserverHearsOfEveryReadThatSucceeded) {
    put(package() + "sub/c.bin", "xyz");
    put(writable() + "d.bin", "");
    std::vector<std::pair<std::string, std::size_t>> reads;
    files().setReadObserver(
        [&](const std::string& path, std::size_t bytes) { reads.emplace_back(path, bytes); });
    flipFilter();  // the filter is installed later and does not replace the observer
    files().getFileData("sub/c.bin");
    files().getFileData("missing.bin");
    // An empty file is still a successful read and is reported with 0 bytes, while the missing
    // file before it leaves no entry.
    files().getFileData(writable() + "d.bin");
    // Passing nullptr removes the observer, so the read that follows must not be recorded.
    files().setReadObserver(nullptr);
    files().getFileData("sub/c.bin");
    EXPECT_EQ(reads, (std::vector<std::pair<std::string, std::size_t>>{{package() + "sub/c.bin", 3},
                                                                       {writable() + "d.bin", 0}}));
}

TEST_F(FileUtilsTest, SearchPathOrderAndLookup) {
    // Given without a trailing slash on purpose: the lookups below must still put one between
    // folder and file.
    const std::string second = (root_ / "second").string();
    put(second + "/only2.txt", "2");
    put(second + "/both.txt", "2");
    put(package() + "both.txt", "1");
    files().addSearchPath(second);
    files().addSearchPath(second);  // duplicates are ignored
    EXPECT_EQ(files().getSearchPaths().size(), 2u);
    // Both folders hold this name, and the one earlier in the search order wins.
    EXPECT_EQ(files().fullPathForFilename("both.txt"), package() + "both.txt");
    EXPECT_EQ(files().fullPathForFilename("only2.txt"), second + "/only2.txt");
    EXPECT_EQ(files().fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files().fullPathForFilename("sub"), "");  // folders are not files
    EXPECT_TRUE(files().isFileExist("only2.txt"));
    EXPECT_FALSE(files().isFileExist("missing.txt"));
    EXPECT_EQ(files().getFileSize("both.txt"), 1);
    // -1 marks a missing file and keeps it distinct from an empty one, whose size is 0.
    EXPECT_EQ(files().getFileSize("missing.txt"), -1);
    files().addSearchPath(second, /*front=*/false);
    // Replaces the whole list, now with the second folder first, so the same name resolves to the
    // other copy.
    files().setSearchPaths({second, package()});
    EXPECT_EQ(text(files().getFileData("both.txt")), "2");
}

TEST_F(FileUtilsTest, MissingFileLogsAndYieldsEmpty) {
    // Has to exist before the read, since it is there to catch the message that the read logs.
    engine::LogCapture logs;
    EXPECT_TRUE(files().getFileData("nope.png").empty());
    EXPECT_TRUE(logs.contains("[FileUtils]"));
    EXPECT_TRUE(logs.contains("nope.png"));
}

TEST_F(FileUtilsTest, WritableFolderCreatedOnFirstUse) {
    EXPECT_FALSE(fs::exists(writable()));
    // Asking for the path is what creates the folder. The helper writable() only builds a string,
    // so the check above does not disturb the result.
    EXPECT_EQ(files().getWritablePath(), writable());
    EXPECT_TRUE(fs::is_directory(writable()));
}

TEST_F(FileUtilsTest, WriteFileReplacesWholeAndCreatesFolders) {
    ASSERT_TRUE(files().writeStringToFile("config/deep/f.txt", "first version, long"));
    // Relative names go to the writable folder. The second text is shorter than the first, so any
    // leftover tail would show in the read below.
    ASSERT_TRUE(files().writeStringToFile("config/deep/f.txt", "second"));
    EXPECT_EQ(text(files().getFileData(writable() + "config/deep/f.txt")), "second");
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(writable() + "config/deep/f.txt.tmp"));
    // Empty data is valid and produces a file of size 0, whereas an empty name, tried last, is
    // refused.
    EXPECT_TRUE(files().writeFile(writable() + "empty.bin", {}));
    EXPECT_EQ(files().getFileSize(writable() + "empty.bin"), 0);
    EXPECT_TRUE(files().removeFile("config/deep/f.txt"));
    EXPECT_FALSE(fs::exists(writable() + "config/deep/f.txt"));
    EXPECT_FALSE(files().writeFile("", {}));
}

TEST_F(FileUtilsTest, WriteIntoUnwritablePlaceFailsCleanly) {
    // A regular file cannot hold "f.txt", so the write fails whatever permissions the test runs
    // with.
    put(package() + "blocker", "a file where a folder is needed");
    engine::LogCapture logs;
    EXPECT_FALSE(files().writeStringToFile(package() + "blocker/f.txt", "x"));
    EXPECT_TRUE(logs.contains("[FileUtils]"));
}

TEST_F(FileUtilsTest, XmlLoadsThroughTheFilter) {
    std::string doc = "<root><s118>hello</s118></root>";
    // Stored flipped, so the text is valid XML only after the filter has flipped it back. The file
    // in the writable folder is stored plain because it is read raw.
    for (auto& ch : doc) ch = static_cast<char>(ch ^ 0x20);
    put(package() + "XMLDocuments/GameString.xml", doc);
    put(writable() + "plain.xml", "<root><s1>raw</s1></root>");
    flipFilter();

    tinyxml2::XMLDocument xml;
    ASSERT_EQ(engine::XmlDocument::loadFile(xml, "XMLDocuments/GameString.xml"), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(xml.RootElement()->FirstChildElement("s118")->GetText(), "hello");
    // The same document object is loaded a second time, and the new content must replace the old.
    ASSERT_EQ(engine::XmlDocument::loadFile(xml, writable() + "plain.xml"), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(xml.RootElement()->FirstChildElement("s1")->GetText(), "raw");
}

TEST_F(FileUtilsTest, XmlFailuresLeaveAnEmptyDocument) {
    // The inner element is closed by the wrong tag, so parsing fails after it has already begun.
    // The root must be null even then, with no half-built tree left for the caller.
    put(package() + "broken.xml", "<root><a></root>");
    tinyxml2::XMLDocument xml;
    engine::LogCapture logs;
    EXPECT_EQ(engine::XmlDocument::loadFile(xml, "missing.xml"), tinyxml2::XML_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(xml.RootElement(), nullptr);
    EXPECT_NE(engine::XmlDocument::loadFile(xml, "broken.xml"), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(xml.RootElement(), nullptr);
    EXPECT_TRUE(logs.contains("[XmlDocument]"));
    EXPECT_TRUE(logs.contains("broken.xml"));
}

}  // namespace
