/*
 * Checks how CSV text becomes a table of cells and how that table is found, cached and queried.
 * The parser is tested on plain strings first. The file cases then write small tables into a
 * packaged and a writable folder and read them through the one shared CsvUtil, which keeps a table
 * until it is released. Each case therefore needs its file names released afterwards, or the next
 * one would get old contents.
 */
#include "data/CsvUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "DataTestFolders.h"
#include "data/Kest.h"
#include "data/unEncrypt.h"

// Pins down the parser's exact splitting, including the unusual cases. An empty piece ends the
// splitting and everything left becomes the last piece: "1,,3" gives "1" and then ",3", and after
// a blank line the remaining text is a single row.
TEST(CsvUtilParse, SplittingRules) {
    using Table = CsvUtil::Table;
    struct Case {
        const char* name;
        std::string text;
        Table table;
    };
    const Case cases[] = {
        {"two lines", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"carriage returns stay", "a,b\r\n1,2\r\n", {{"a", "b\r"}, {"1", "2\r"}}},
        {"blank line ends the lines", "a\n\nb\nc\n", {{"a"}, {"\nb\nc\n"}}},
        {"blank last line", "a,b\n1,2\n\n", {{"a", "b"}, {"1", "2"}, {"\n"}}},
        {"empty cell ends the cells", "1,,3\n", {{"1", ",3"}}},
        {"quotes are ordinary", "\"x,y\"\n", {{"\"x", "y\""}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvUtil::parse(c.text), c.table) << c.name;
}

class CsvUtilFiles : public DataTestFolders {
protected:
    // Undoes what the cases leave in the two shared objects: the cached tables and the key in
    // Kest.
    void TearDown() override {
        for (const char* f :
             {"config/t.csv", "config/crlf.csv", "config/missing.csv", "config/scrambled.csv"})
            csv()->releaseFile(f);
        Kest::getInstance()->setCharKey(nullptr);
        DataTestFolders::TearDown();
    }
    static CsvUtil* csv() { return CsvUtil::sharedCsvUtil(); }
};

TEST_F(CsvUtilFiles, CellQueries) {
    writePackage("config/t.csv", "a,b\n1,2\nx,2.5\n");
    const CsvSize size = csv()->getFileRowColNum("config/t.csv");
    EXPECT_EQ(size.rows(), 3);
    EXPECT_EQ(size.cols(), 2);
    EXPECT_EQ(csv()->get(1, 1, "config/t.csv"), "2");
    // The table has rows 0 to 2 with the header as row 0, so row 3, column 2 and row -1 all lie
    // outside and give an empty string.
    EXPECT_EQ(csv()->get(3, 0, "config/t.csv"), "");
    EXPECT_EQ(csv()->get(0, 2, "config/t.csv"), "");
    EXPECT_EQ(csv()->get(-1, 0, "config/t.csv"), "");
    EXPECT_EQ(csv()->getInt(2, 0, "config/t.csv"), 0);  // not a number
    EXPECT_FLOAT_EQ(csv()->getFloat(2, 1, "config/t.csv"), 2.5f);
    EXPECT_EQ(csv()->findValueInWithLine("a", 0, "config/t.csv"), 0);
    // Returns the row in which the value stands in the given column; -1 means it was not found.
    EXPECT_EQ(csv()->findValueInWithLine("2", 1, "config/t.csv"), 1);
    EXPECT_EQ(csv()->findValueInWithLine("zzz", 0, "config/t.csv"), -1);
}

TEST_F(CsvUtilFiles, CarriageReturnsAreIgnoredByNumbers) {
    writePackage("config/crlf.csv", "k,v\r\n7,1.5\r\n");
    // The carriage return stays on the last cell of a line, so text comparisons see it while
    // number conversion stops before it.
    EXPECT_EQ(csv()->get(1, 1, "config/crlf.csv"), "1.5\r");
    EXPECT_EQ(csv()->getInt(1, 0, "config/crlf.csv"), 7);
    EXPECT_FLOAT_EQ(csv()->getFloat(1, 1, "config/crlf.csv"), 1.5f);
}

TEST_F(CsvUtilFiles, MissingFileIsAnEmptyTable) {
    const CsvSize size = csv()->getFileRowColNum("config/missing.csv");
    EXPECT_EQ(size.rows(), 0);
    EXPECT_EQ(size.cols(), 0);
    EXPECT_EQ(csv()->get(0, 0, "config/missing.csv"), "");
    EXPECT_EQ(csv()->getInt(0, 0, "config/missing.csv"), 0);
    EXPECT_EQ(csv()->getFloat(0, 0, "config/missing.csv"), 0.0f);
    EXPECT_EQ(csv()->findValueInWithLine("", 0, "config/missing.csv"), -1);
}

TEST_F(CsvUtilFiles, WritableCopyWinsAndReleaseReloads) {
    writePackage("config/t.csv", "h\npackaged\n");
    writeWritable("config/t.csv", "h\nupdated\n");
    EXPECT_EQ(csv()->get(1, 0, "config/t.csv"), "updated");
    // With the file gone from disk, "updated" can come only from the cache. After the release the
    // lookup starts afresh and falls back to the packaged copy.
    std::filesystem::remove(root_ / "writable" / "config" / "t.csv");
    EXPECT_EQ(csv()->get(1, 0, "config/t.csv"), "updated");  // cached
    csv()->releaseFile("config/t.csv");
    EXPECT_EQ(csv()->get(1, 0, "config/t.csv"), "packaged");
}

TEST_F(CsvUtilFiles, PackagedTablesAreDescrambledWritableOnesReadRaw) {
    Kest::installResourceFilter();
    const char* key = Kest::getInstance()->getEncryptKey();
    ASSERT_NE(key, nullptr);
    std::string scrambled = "id,value\n1,42\n";
    // Scrambles the plain text in place with the same function and key. This works because
    // applying it a second time restores the text, as the 42 read back shows.
    unEncrypt(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size(), key);
    writePackage("config/scrambled.csv", scrambled);
    EXPECT_EQ(csv()->getInt(1, 1, "config/scrambled.csv"), 42);

    // Without this release the cached 42 would be returned and the writable file never opened.
    csv()->releaseFile("config/scrambled.csv");
    writeWritable("config/scrambled.csv", "id,value\n1,43\n");  // updates are stored plain
    EXPECT_EQ(csv()->getInt(1, 1, "config/scrambled.csv"), 43);
}
