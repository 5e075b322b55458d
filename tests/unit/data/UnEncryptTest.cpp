/*
 * Checks the XOR scrambling in its in-memory and file forms, then the Kest layer that keeps the
 * key and uses it to read data files and textures. XOR undoes itself, so the tests scramble their
 * input with the same function that is expected to restore it. Kest and the texture cache are
 * shared by the whole process, so the file tests clear the key and the cached texture when they
 * finish.
 */
#include "data/unEncrypt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DataTestFolders.h"
#include "data/Kest.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"

namespace {
// The length, 37, does not divide the block size: 1024 = 27 * 37 + 25. A key that ran on across
// blocks would therefore give different bytes from one that restarts, which a 32-character key
// could not show.
const char kKey37[] = "Zq7#Lr2!Wm9-Tb4%Hx6^Nc1&Vp8*Kd3(Fs5)G";

std::vector<unsigned char> pattern(size_t n) {
    std::vector<unsigned char> bytes(n);
    // 31 is odd, so the values run through all 256 bytes before they repeat, zero included.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    return bytes;
}

std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("zombies-unencrypt-") + name)).string();
}
}  // namespace

TEST(UnEncrypt, KeyIndexRestartsEveryBlock) {
    ASSERT_EQ(std::strlen(kKey37), 37u);
    // Zero XOR a key byte is the key byte itself, so the buffer shows which key index was used at
    // each position.
    std::vector<unsigned char> zeros(3000, 0);
    unEncrypt(zeros.data(), zeros.size(), kKey37);
    EXPECT_EQ(zeros[0], kKey37[0]);
    EXPECT_EQ(zeros[1023], kKey37[24]);  // 1023 % 37
    EXPECT_EQ(zeros[1024], kKey37[0]);   // a new block, not key byte 25
    EXPECT_EQ(zeros[1025], kKey37[1]);
    // The third block starts at 2048, and 40 % 37 = 3.
    EXPECT_EQ(zeros[2048 + 40], kKey37[3]);
}

TEST(UnEncrypt, NothingToDoLeavesBytesAlone) {
    std::vector<unsigned char> bytes = pattern(10);
    const std::vector<unsigned char> before = bytes;
    // A zero length, a missing key or a null buffer must each return without touching memory.
    unEncrypt(bytes.data(), 0, kKey37);
    unEncrypt(bytes.data(), bytes.size(), nullptr);
    unEncrypt(bytes.data(), bytes.size(), "");
    unEncrypt(nullptr, 10, kKey37);
    EXPECT_EQ(bytes, before);
}

TEST(UnEncrypt, FileFormRoundTripsEveryLength) {
    const std::string path = tempPath("roundtrip.bin");
    // Lengths around the 1024-byte block: empty, one short, exact, one over, two full blocks, and
    // four full blocks plus 904 bytes.
    for (size_t n : {0u, 1u, 1023u, 1024u, 1025u, 2048u, 5000u}) {
        const std::vector<unsigned char> plain = pattern(n);
        std::vector<unsigned char> scrambled = plain;
        unEncrypt(scrambled, kKey37);
        if (n > 0) {
            EXPECT_NE(scrambled, plain);
        }
        {
            // The inner scope closes the stream, so all bytes are on disk before unEncrypt opens
            // the file.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(scrambled.data()), static_cast<std::streamsize>(n));
        }
        // Starts with a wrong value, so the check below proves that the length is written even
        // when it is 0.
        unsigned long length = 12345;
        // The returned array belongs to the caller and is freed with delete[], hence the array
        // form of unique_ptr.
        std::unique_ptr<unsigned char[]> back(unEncrypt(path.c_str(), length, kKey37));
        // An empty file still gives a non-null array; null is kept for files that cannot be read.
        ASSERT_NE(back, nullptr) << n;
        ASSERT_EQ(length, n);
        EXPECT_EQ(std::vector<unsigned char>(back.get(), back.get() + n), plain) << n;
    }
    std::filesystem::remove(path);
}

TEST(UnEncrypt, MissingFileGivesNullAndKeepsTheLength) {
    const std::filesystem::path folder = tempPath("a-folder");
    std::filesystem::create_directories(folder);
    // The folder is a case of its own, because some platforms let a directory be opened as a file
    // and only fail on the read.
    for (const std::string& path : {tempPath("does-not-exist"), folder.string()}) {
        unsigned long length = 99;
        EXPECT_EQ(unEncrypt(path.c_str(), length, kKey37), nullptr) << path;
        EXPECT_EQ(length, 99u) << path;
    }
    std::filesystem::remove_all(folder);
    unsigned long length = 99;
    // The cast picks the overload that takes a path; a bare nullptr would also convert to the
    // buffer pointer of the in-memory form.
    EXPECT_EQ(unEncrypt(static_cast<const char*>(nullptr), length, kKey37), nullptr);
}

TEST(Kest, KeyModes) {
    Kest* kest = Kest::getInstance();
    kest->setHexKey(0);
    // Numeric keys become lower-case hexadecimal text without a prefix or padding, so 0x1A2B is
    // used as the characters 1a2b.
    EXPECT_STREQ(kest->getEncryptKey(), "0");
    EXPECT_EQ(kest->getKeyMode(), Kest::kHexKey);
    kest->setHexKey(255);
    EXPECT_STREQ(kest->getEncryptKey(), "ff");
    kest->setHexKey(0x1A2B);
    EXPECT_STREQ(kest->getEncryptKey(), "1a2b");
    {
        // The string is destroyed before the key is read back, so setCharKey has to keep its own
        // copy.
        std::string temporary = kKey37;
        kest->setCharKey(temporary.c_str());
    }
    EXPECT_STREQ(kest->getEncryptKey(), kKey37);
    EXPECT_EQ(kest->getKeyMode(), Kest::kCharKey);

    const unsigned char plain[3] = {1, 2, 3};
    // Returns a new array that the caller frees and leaves the input as it was. Without a key it
    // returns null, as checked at the end.
    std::unique_ptr<unsigned char[]> scrambled(kest->EncryptData(plain, 3));
    ASSERT_NE(scrambled, nullptr);
    EXPECT_EQ(scrambled[0], 1 ^ static_cast<unsigned char>(kKey37[0]));

    kest->setCharKey(nullptr);
    EXPECT_EQ(kest->getEncryptKey(), nullptr);
    EXPECT_EQ(kest->EncryptData(plain, 3), nullptr);
}

TEST(Kest, BareName) {
    EXPECT_EQ(Kest::bareName("a/b/c.png"), "c.png");
    EXPECT_EQ(Kest::bareName("c.png"), "c.png");
    EXPECT_EQ(Kest::bareName("dir/"), "");
}

namespace {
class KestFiles : public DataTestFolders {
protected:
    void TearDown() override {
        // Textures are cached under the bare file name, and the cache survives the test, so the
        // entry is removed by that name.
        engine::TextureCache::getInstance()->removeTextureForKey("c.png");
        Kest::getInstance()->setCharKey(nullptr);
        DataTestFolders::TearDown();
    }
};
}  // namespace

TEST_F(KestFiles, FileDataNeedsAKeyAndDescrambles) {
    writePackage("plain.bin", "abc");
    unsigned long size = 77;
    // The file exists, but without a key both calls give null and the size keeps its old value of
    // 77.
    Kest::getInstance()->setCharKey(nullptr);
    EXPECT_EQ(Kest::getInstance()->getEncryptFileData("plain.bin", size), nullptr);
    EXPECT_EQ(Kest::getInstance()->getEncryptTexture("plain.bin"), nullptr);
    EXPECT_EQ(size, 77u);

    Kest::getInstance()->setCharKey(kKey37);
    std::string scrambled = "secret";
    unEncrypt(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size(), kKey37);
    writePackage("dir/s.bin", scrambled);
    std::unique_ptr<unsigned char[]> data(Kest::getInstance()->getEncryptFileData("dir/s.bin", size));
    ASSERT_NE(data, nullptr);
    // The string is built with the reported size, so the check covers the length as well and needs
    // no terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), "secret");
    EXPECT_EQ(Kest::getInstance()->getEncryptFileData("dir/none.bin", size), nullptr);
}

TEST_F(KestFiles, TexturesAreCachedByTheirBareName) {
    Kest::getInstance()->setCharKey(kKey37);
    engine::RefPtr<engine::Image> image =
        engine::Image::createWithRawData(std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4);
    ASSERT_TRUE(image);
    const std::string pngPath = (root_ / "plain.png").string();
    ASSERT_TRUE(image->saveToFile(pngPath));
    std::ifstream in(pngPath, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The finished PNG is scrambled, header included, so it can be decoded only after its bytes
    // have been restored.
    unEncrypt(reinterpret_cast<unsigned char*>(png.data()), png.size(), kKey37);
    writePackage("a/b/c.png", png);

    engine::Texture2D* texture = Kest::getInstance()->getEncryptTexture("a/b/c.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    // With the file gone, only the cache can answer. The next call also names another folder and
    // still gets the same texture, so two images with the same file name in different folders
    // share one cache entry.
    std::filesystem::remove(root_ / "package" / "a" / "b" / "c.png");
    EXPECT_EQ(Kest::getInstance()->getEncryptTexture("x/c.png"), texture);  // from the cache, no file read
}
