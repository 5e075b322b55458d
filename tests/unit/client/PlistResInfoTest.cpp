// The sprite-sheet list is read by position, as the package writes it.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "client/PlistResInfoNode.h"
#include "engine/core/XmlDocument.h"

TEST(PlistResInfo, FieldsAreTakenByPositionWhateverTheirNames) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(engine::XmlDocument::parse(
                  doc,
                  "<L><Res><a>1</a><b>6</b><c>Ui</c><d>1</d><e>u.plist</e><f>u.png</f><g>x</g></Res>"
                  "<Res><Id>two</Id><Mask>5</Mask></Res><Empty/></L>",
                  "test"),
              tinyxml2::XML_SUCCESS);
    const std::vector<PlistResInfoNode> list = parsePlistResInfoList(doc.RootElement());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].resId, 1);
    EXPECT_EQ(list[0].sceneMask, 6);
    EXPECT_EQ(list[0].resName, "Ui");
    EXPECT_EQ(list[0].plistFile, "u.plist");
    EXPECT_EQ(list[0].textureFile, "u.png");
    EXPECT_EQ(list[1].resId, 0);  // not a number
    EXPECT_EQ(list[1].sceneMask, 5);
    EXPECT_TRUE(list[1].plistFile.empty());
    EXPECT_EQ(list[2].sceneMask, 0);
    EXPECT_TRUE(parsePlistResInfoList(nullptr).empty());
}
