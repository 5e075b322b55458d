// The string tables, the newcomer-guide texts, the promoted-games texts, the help documents and
// the scene list, as the game's XML loader reads them.
#include <gtest/gtest.h>

#include <tinyxml2.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ShippedAssets.h"
#include "data/BattleConfigLoad.h"
#include "data/FreshManGuideStringManager.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "data/stringManager.h"
#include "engine/core/XmlDocument.h"
#include "progress/GameStorageManager.h"
#include "progress/SpecialZombieScenes.h"

namespace {

// Gives the format specifiers of a text in order, two characters each: "%d of %d, 50%%" becomes
// "%d%d". After any percent sign the next character is skipped, so the second half of "%%" is not
// taken for the start of a specifier. A lone percent sign at the end is ignored, and an empty text
// gives an empty result.
std::string formatOf(const std::string& text) {
    std::string specs;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] != '%') specs += text.substr(i, 2);
        if (text[i] == '%') ++i;
    }
    return specs;
}

class Documents : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useShippedAssets(); }
    // Reads a document into a map from id to text, taking the id from the tag, so <s12> becomes
    // 12. An element without text is kept as an empty string, and a document that has no root
    // gives an empty map. If an id occurs twice, the later text wins.
    static std::map<int, std::string> strings(const std::string& name) {
        tinyxml2::XMLDocument doc;
        EXPECT_EQ(engine::XmlDocument::loadFile(doc, name), tinyxml2::XML_SUCCESS) << name;
        std::map<int, std::string> texts;
        const tinyxml2::XMLElement* root = doc.RootElement();
        if (!root) return texts;
        for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string tag = e->Name();
            EXPECT_EQ(tag[0], 's') << name << ": " << tag;
            texts[std::stoi(tag.substr(1))] = e->GetText() ? e->GetText() : "";
        }
        return texts;
    }
};

// Every string id the game shows, with the arguments its callers format it with.
TEST_F(Documents, GameStringsHoldEveryIdWithItsArguments) {
    const std::map<int, std::string> formats = {{38, "%d"},    {39, "%d"},    {44, "%d"},    {87, "%d"},
                                                {119, "%d%d"}, {135, "%s"},   {148, "%d%d"}, {156, "%d%d"},
                                                {157, "%s"},   {161, "%d%d"}, {167, "%d%d"}, {188, "%d"}};
    const int ids[] = {1,   2,   7,   9,   11,  12,  14,  16,  18,  19,  20,  23,  24,  25,  26,  27,  28,
                       33,  35,  36,  38,  39,  40,  41,  43,  44,  46,  47,  48,  53,  54,  55,  56,  57,
                       58,  59,  60,  61,  62,  63,  67,  68,  70,  71,  72,  73,  74,  75,  76,  78,  79,
                       80,  81,  83,  85,  87,  88,  89,  90,  91,  92,  94,  95,  96,  97,  98,  100, 101,
                       102, 103, 105, 106, 107, 108, 109, 116, 117, 118, 119, 124, 125, 126, 129, 130, 131,
                       132, 133, 134, 135, 140, 141, 142, 144, 148, 149, 150, 156, 157, 160, 161, 164, 165,
                       166, 167, 170, 171, 173, 179, 180, 181, 182, 183, 184, 185, 186, 188, 189, 190};
    GameStringManager* strings = GameStringManager::getInstance();
    ASSERT_TRUE(strings->init());
    for (int id : ids) {
        const std::string text = strings->getStringByID(id);
        EXPECT_FALSE(text.empty()) << "string " << id << " is missing";
        const auto f = formats.find(id);
        // An id without an entry in the formats must hold no specifier at all, since its callers
        // pass no arguments. The order counts too: "%s%d" would not match "%d%s".
        EXPECT_EQ(formatOf(text), f == formats.end() ? "" : f->second) << "string " << id;
    }
}

TEST_F(Documents, GuideTextsCoverEveryStep) {
    FreshManGuideStringManager* guide = FreshManGuideStringManager::getInstance();
    ASSERT_TRUE(guide->init());
    // Steps count from 0, so there are fourteen texts.
    for (int step = 0; step <= 13; ++step) {
        EXPECT_STRNE(guide->getStringByID(step), "") << "guide step " << step;
    }
}

TEST_F(Documents, BothPromotedGamesDocumentsHoldTheSameIds) {
    // The English document is read directly from its file and serves as the reference for both
    // languages.
    const auto english = strings("gamewall/string_en.xml");
    ASSERT_FALSE(english.empty());
    stringManager* wall = stringManager::getInstance();
    ASSERT_TRUE(wall->setLocal(stringManager::kChinese));
    for (const auto& [id, text] : english) {
        // The wording may differ between the languages but the specifiers may not, because the
        // same arguments are formatted into either text.
        EXPECT_EQ(formatOf(wall->getString(id)), formatOf(text)) << id;
        EXPECT_STRNE(wall->getString(id), "") << id;
    }
    // Switches the shared object to the English texts, which must now equal the ones read
    // directly.
    ASSERT_TRUE(wall->setLocal(0));
    for (const auto& [id, text] : english) {
        EXPECT_EQ(wall->getString(id), text) << id;
    }
}

TEST_F(Documents, TheStorageManagerReadsTheHelpAndSceneDocuments) {
    GameStorageManager storage;
    // Both documents have to be loaded before the getters below have anything to return.
    ASSERT_TRUE(storage.LoadGameHelpData());
    ASSERT_TRUE(storage.LoadSceneNameAndBossData());
    EXPECT_EQ(storage.getNormalZombieInfos().size(), 15u);
    EXPECT_EQ(storage.getSpecialZombieInfos().size(), 14u);
    EXPECT_EQ(storage.getSkillIntrodutionInfos().size(), 5u);
    ASSERT_EQ(storage.getWeaponIntroductionInfos().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // The weapons are listed in order, with weapon 1 at index 0.
        EXPECT_EQ(storage.getWeaponIntroductionInfos()[i].weapon, static_cast<int>(i) + 1);
    }
    const auto& scenes = storage.getSceneNameAndBossData();
    ASSERT_EQ(scenes.size(), 12u);
    GameSettingInfo& settings = GameSettingInfo::getInstance();
    settings.load();
    const GameConfigLoad config;
    // The scenes each boss is sent to, regular or random, by the boss table.
    std::map<int, std::vector<int>> bossScenes;
    for (size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_FALSE(scenes[i].sceneName.empty());
        EXPECT_NE(scenes[i].bossType, Zombie_Type_None) << scenes[i].sceneName;
        // The boss a scene is named with is the one its boss table sends.
        const int scene = static_cast<int>(i) + 1;
        const BattleConfigTables battle = BattleConfigLoad::load(scene, settings, config);
        // Must stop the test, as the next line reads the first element.
        ASSERT_EQ(battle.regularBosses.size(), 1u);
        EXPECT_EQ(battle.regularBosses[0].zombieType, scenes[i].bossType) << scenes[i].sceneName;
        // Regular and random bosses go into the same map, so a zombie type collects every scene in
        // which it can appear as a boss.
        bossScenes[battle.regularBosses[0].zombieType].push_back(scene);
        for (const RandomZombie& random : battle.randomBosses) bossScenes[random.zombieType].push_back(scene);
    }
    // The help's scene list of a special zombie: "0" for those of every scene, else the scenes its
    // boss table sends it to.
    for (const SpecialZombieInfo& z : storage.getSpecialZombieInfos()) {
        EXPECT_FALSE(z.name.empty());
        auto found = bossScenes.find(z.type);
        // A special zombie that no boss table names belongs to every scene, and there is no scene
        // list to compare.
        if (found == bossScenes.end()) {
            EXPECT_EQ(z.text3, "0") << z.name;
            continue;
        }
        std::vector<int> expected = found->second;
        // Comparing vectors depends on order, so the expected scenes are put in rising order
        // first. Sorting does not drop repeats.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SpecialZombieScenes::scenes(z.text3, 12), expected) << z.name << ": " << z.text3;
        // A list of particular scenes must not be read as the mark for every scene, even if the
        // scenes themselves match.
        EXPECT_FALSE(SpecialZombieScenes::everyScene(z.text3)) << z.name;
    }
}

// Record documents: rows of child elements read by position.
TEST_F(Documents, HelpAndSceneRecordsHaveTheirFields) {
    // For each document the number of child elements per row and the number of rows. Since fields
    // are found by position, one too many or too few would shift the ones after it.
    struct Doc {
        const char* name;
        int fields;
        int rows;
    } docs[] = {
        {"XMLDocuments/GameHelpXMLs/NormalZombieInfo.xml", 4, 15},
        {"XMLDocuments/GameHelpXMLs/SpecialZombieInfo.xml", 6, 14},
        {"XMLDocuments/GameHelpXMLs/SkillIntroductionInfo.xml", 4, 5},
        {"XMLDocuments/GameHelpXMLs/WeaponIntroductionInfo.xml", 4, 6},
        {"XMLDocuments/SceneNameAndBoss.xml", 2, 12},
    };
    for (const Doc& d : docs) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(engine::XmlDocument::loadFile(doc, d.name), tinyxml2::XML_SUCCESS) << d.name;
        int rows = 0;
        for (const auto* row = doc.RootElement()->FirstChildElement(); row; row = row->NextSiblingElement()) {
            ++rows;
            int fields = 0;
            for (const auto* f = row->FirstChildElement(); f; f = f->NextSiblingElement()) {
                ++fields;
                // GetText() gives null for an element without text, so an empty field is reported
                // with its row and position.
                EXPECT_NE(f->GetText(), nullptr) << d.name << " row " << rows << " field " << fields;
            }
            EXPECT_EQ(fields, d.fields) << d.name << " row " << rows;
        }
        EXPECT_EQ(rows, d.rows) << d.name;
    }
    tinyxml2::XMLDocument scenes;
    engine::XmlDocument::loadFile(scenes, "XMLDocuments/SceneNameAndBoss.xml");
    for (const auto* row = scenes.RootElement()->FirstChildElement(); row; row = row->NextSiblingElement()) {
        // The boss type is the second field of a row. It has to be 13 or lie between 21 and 29.
        const int boss = std::stoi(row->FirstChildElement()->NextSiblingElement()->GetText());
        EXPECT_TRUE(boss == 13 || (boss >= 21 && boss <= 29)) << boss;
    }
}

}  // namespace
