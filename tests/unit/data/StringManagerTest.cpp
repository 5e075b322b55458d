/*
 * Checks how numbered texts are read from scrambled XML documents, where element s118 holds text
 * 118. Each test stores its documents through writeScrambled, which installs the resource filter
 * and applies the key; the string managers then read them back through that filter. The managers
 * and Kest are singletons, so a test must call init or setLocal after writing its documents, and
 * the key is cleared at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTestFolders.h"
#include "data/FreshManGuideStringManager.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "data/XmlStringTable.h"
#include "data/stringManager.h"
#include "data/unEncrypt.h"

namespace {
class StringTables : public DataTestFolders {
protected:
    void TearDown() override {
        // Kest outlives the test, so its key is cleared here before the base class resets the file
        // layer and deletes the folders.
        Kest::getInstance()->setCharKey(nullptr);
        DataTestFolders::TearDown();
    }
    // Stores `text` scrambled with the resource key, as the packaged documents are.
    void writeScrambled(const std::string& name, std::string text) {
        // Must run before getEncryptKey is called, since the previous test's TearDown cleared the
        // key.
        Kest::installResourceFilter();
        // The scrambling is an XOR, so the call that restores a document also scrambles it, in
        // place and without changing its length.
        unEncrypt(reinterpret_cast<unsigned char*>(text.data()), text.size(),
                  Kest::getInstance()->getEncryptKey());
        writePackage(name, text);
    }
};
}  // namespace

TEST_F(StringTables, LooksUpTextsByNumber) {
    writeScrambled(
        "XMLDocuments/GameString_CN.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><strings><s1>Settings</s1><s118>Coins: %d</s118>"
        "<s5/></strings>");
    writeScrambled("XMLDocuments/FreshManGuideString.xml", "<strings><s1>Tap to shoot</s1></strings>");
    ASSERT_TRUE(GameStringManager::getInstance()->init());
    EXPECT_STREQ(GameStringManager::getInstance()->getStringByID(118), "Coins: %d");
    EXPECT_STREQ(GameStringManager::getInstance()->getStringByID(1), "Settings");
    EXPECT_STREQ(GameStringManager::getInstance()->getStringByID(5), "");    // empty element
    EXPECT_STREQ(GameStringManager::getInstance()->getStringByID(999), "");  // no element
    ASSERT_TRUE(FreshManGuideStringManager::getInstance()->init());
    // Guide texts are numbered from 0 but their elements from s1, so ID 0 reads s1.
    // GameStringManager has no such shift: its ID 1 reads s1.
    EXPECT_STREQ(FreshManGuideStringManager::getInstance()->getStringByID(0), "Tap to shoot");
}

TEST_F(StringTables, ChoosesTheWallDocumentByLanguage) {
    writeScrambled("gamewall/string.xml", "<strings><s1>\xE6\x9B\xB4\xE5\xA4\x9A</s1></strings>");
    writeScrambled("gamewall/string_en.xml", "<strings><s1>More games</s1></strings>");
    ASSERT_TRUE(stringManager::getInstance()->init(false));
    EXPECT_STREQ(stringManager::getInstance()->getString(1), "More games");
    // setLocal loads the other document at once, with no second init. 1 selects string.xml, and an
    // unknown value such as 7 falls back to string_en.xml.
    ASSERT_TRUE(stringManager::getInstance()->setLocal(1));
    EXPECT_STREQ(stringManager::getInstance()->getString(1), "\xE6\x9B\xB4\xE5\xA4\x9A");
    ASSERT_TRUE(stringManager::getInstance()->setLocal(7));
    EXPECT_STREQ(stringManager::getInstance()->getString(1), "More games");
}

TEST_F(StringTables, MissingOrGarbledDocumentsLeaveTheTableEmpty) {
    XmlStringTable table;
    EXPECT_FALSE(table.load("XMLDocuments/none.xml"));
    EXPECT_STREQ(table.text(1), "");
    writePackage("XMLDocuments/plain.xml", "<strings><s1>x</s1></strings>");  // not scrambled: garbled
    Kest::installResourceFilter();
    // The filter XORs the plain text into bytes that are no longer XML, so parsing fails and
    // lookups keep answering as for a missing text.
    EXPECT_FALSE(table.load("XMLDocuments/plain.xml"));
    EXPECT_FALSE(table.isLoaded());
    EXPECT_STREQ(table.text(1), "");
}
