/*
 * Checks the tab-separated file list used for updates, together with the MD5 and folder helpers
 * beside it. A list is filled from text, a saved file or a folder on disk, then compared with
 * another list to learn what to fetch and what to delete. The tests pin the text format exactly,
 * since a list written by one run has to be read back by another. Several tests write under the
 * system's temporary folder with fixed names.
 */
#include "update/Newfiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "update/CFileMd5.h"
#include "update/MakeDir.h"

namespace {

// Builds one valid line of nine fields: name, five sample bytes in hex, size, digest and bare file
// name. For "b/x.png" the last slash is at 1, so the file name is "x.png"; without a slash npos +
// 1 wraps to 0 and the whole name is kept.
std::string line(const std::string& name, unsigned size, const std::string& md5) {
    return name + "\t61\t62\t63\t64\t00\t" + std::to_string(size) + "\t" + md5 + "\t" +
           name.substr(name.find_last_of('/') + 1) + "\n";
}

TEST(Newfiler, ParsesOnlyNineFieldLinesAndDropsCarriageReturns) {
    Newfiler list;
    // Of the five lines, the ones with eight, ten and no fields are skipped. The a.txt line has
    // nine and also a carriage return inside its last field, which must vanish from the stored
    // name.
    list.LoadText(line("b/x.png", 10, "AA") + "short\t1\t2\t3\t4\t5\t6\t7\n" +
                  "long\t1\t2\t3\t4\t5\t6\t7\t8\t9\n" + "a.txt\t0f\t1\t2\t3\t00\t4\tBB\ta.t\rxt\r\n" + "\n");
    ASSERT_EQ(list.Count(), 2u);
    const auto* a = list.Find("a.txt");
    ASSERT_NE(a, nullptr);
    // Sample bytes are read as hex: "0f" is 15.
    EXPECT_EQ(a->sample[0], 15);
    EXPECT_EQ(a->size, 4u);
    EXPECT_STREQ(a->md5, "BB");
    EXPECT_EQ(a->fileName, "a.txt");
    EXPECT_EQ(list.GetFileInfos().begin()->first, "a.txt") << "byte order of the names";
}

TEST(Newfiler, DescribesFilesAndSavesTheExactFormat) {
    const std::vector<unsigned char> bytes = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    const Newfiler::FileInfo info = Newfiler::Describe("dir/sub/file.bin", bytes);
    EXPECT_EQ(info.fileName, "file.bin");
    // Four samples come from the quarter points: with 8 bytes these are offsets 0, 2, 4 and 6. The
    // fifth would be at offset 8, one past the last byte.
    EXPECT_EQ(info.sample[0], 'a');
    EXPECT_EQ(info.sample[1], 'c');
    EXPECT_EQ(info.sample[2], 'e');
    EXPECT_EQ(info.sample[3], 'g');
    EXPECT_EQ(info.sample[4], 0) << "the size offset lies past the end";
    EXPECT_STREQ(info.md5, CFileMd5::bufferMd5(bytes.data(), bytes.size()).c_str());
    Newfiler list;
    list.Update(info);
    EXPECT_EQ(list.ToText(),
              std::string("dir/sub/file.bin\t61\t63\t65\t67\t00\t8\t") + info.md5 + "\tfile.bin\n");

    const auto path = std::filesystem::temp_directory_path() / "list.txt";
    ASSERT_TRUE(list.Save(path.string()));
    Newfiler again;
    ASSERT_TRUE(again.Load(path.string()));
    EXPECT_EQ(*again.Find("dir/sub/file.bin"), info);
    // A failed load also empties the list, so the entry read just before is gone and stale data
    // cannot pass for the missing file's content.
    EXPECT_FALSE(again.Load((std::filesystem::temp_directory_path() / "missing.txt").string()));
    EXPECT_EQ(again.Count(), 0u);
}

TEST(Newfiler, DifferenceNamesNewAndChangedFilesAndTheOnesToDelete) {
    Newfiler server, local;
    server.LoadText(line("same", 1, "M1") + line("changed", 2, "M2") + line("new", 3, "M3"));
    local.LoadText(line("same", 1, "M1") + line("changed", 2, "OLD") + line("gone", 4, "M4"));
    // Sample bytes are not compared.
    local.LoadText(local.ToText() + "");
    Newfiler deleted;
    // The called list is the wanted state and the argument is what is present. "changed" has the
    // same size on both sides, so only its digest marks it for an update.
    const Newfiler updates = server.DifferentFrom(local, deleted);
    std::vector<std::string> names;
    for (const auto& [name, info] : updates.GetFileInfos()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"changed", "new"}));
    ASSERT_EQ(deleted.Count(), 1u);
    EXPECT_NE(deleted.Find("gone"), nullptr);
    Newfiler copy = server;
    copy.Remove("new");
    EXPECT_EQ(server.Count(), 3u) << "copies are deep";
    // Without the 3 bytes of "new", 1 + 2 = 3 remain.
    EXPECT_EQ(copy.TotalBytes(), 3u);
}

TEST(Newfiler, BuildsAListFromAFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "pack";
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(dir / "a.txt") << "hello";
    std::ofstream(dir / "sub" / "b.txt") << "";
    Newfiler list;
    list.SetWorkDir(dir.string());
    // Names are stored relative to the work folder, with forward slashes. The count of 2 holds
    // only if the folder contains nothing but the two files written above.
    list.ReadFileInfos();
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Find("a.txt")->size, 5u);
    EXPECT_STREQ(list.Find("sub/b.txt")->md5, "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_FALSE(list.AddFile((dir / "nope").string()));
}

TEST(CFileMd5, KnownDigestsInUpperCase) {
    struct Case {
        std::string text, md5;
    } cases[] = {{"", "D41D8CD98F00B204E9800998ECF8427E"},
                 {"abc", "900150983CD24FB0D6963F7D28E17F72"},
                 {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"}};
    for (const auto& c : cases) {
        // The digest is written as 32 hex digits and a terminator, so the buffer needs at least 33
        // characters.
        char out[64] = {};
        ASSERT_TRUE(CFileMd5::GetBufferMd5(c.text.data(), c.text.size(), out));
        EXPECT_STREQ(out, c.md5.c_str());
    }
    EXPECT_EQ(CFileMd5::fileMd5("/no/such/file"), "");
}

TEST(MakeDir, CreatesEveryFolderAlongAPath) {
    const auto base = std::filesystem::temp_directory_path() / "mk";
    // The part after the last separator counts as a file name and is not created.
    EXPECT_TRUE(MakeDir((base / "a" / "b" / "file.txt").string()));
    EXPECT_TRUE(std::filesystem::is_directory(base / "a" / "b"));
    EXPECT_FALSE(std::filesystem::exists(base / "a" / "b" / "file.txt"));
    // Both kinds of slash end a folder, and the result keeps its trailing separator so that a name
    // can be appended directly.
    EXPECT_EQ(GetPath("x/y\\z.txt"), "x/y\\");
    EXPECT_EQ(GetPath("plain"), "");
    // A plain file stands where a folder is needed, so the path cannot be made and the call
    // reports it.
    std::ofstream(base / "blocker") << "x";
    EXPECT_FALSE(MakeDir((base / "blocker" / "c" / "f").string()));
}

}  // namespace
