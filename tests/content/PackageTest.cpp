// The game's package as the game reads it: through FileUtils with the resource key's read filter,
// into the engine's texture and sprite-frame caches.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "ZombiesConfig.h"
#include "data/unEncrypt.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/draw/BMFontConfiguration.h"
#include "engine/draw/FontTable.h"
#include "engine/draw/Image.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "support/GameSingletons.h"

namespace {
namespace fs = std::filesystem;
using namespace engine;

const fs::path kPackage = ZOMBIES_RESOURCES_DIR;

// One record of the sheet list. The mask is a set of three bits, 1 to 7, in which bit 1 marks a
// sheet of the loading scene.
struct SheetEntry {
    int mask = 0;
    std::string plist, texture;
};

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kPackage / "XMLDocuments/Simple_PlistResInfo.xml"))
            GTEST_SKIP() << "build the resources target first";
        writable_ = fs::temp_directory_path() / ("content-test-" + std::to_string(::getpid()));
        testsupport::resetGameSingletons();
        FileUtils::getInstance()->setSearchPaths({kPackage.string()});
        FileUtils::getInstance()->setWritablePath(writable_.string());
        FileUtils::getInstance()->setReadFilter([](std::vector<unsigned char>& bytes, const std::string&) {
            unEncrypt(bytes, zombies::config::kResourceKey);
        });
        Director::getInstance()->setDesignResolutionSize(1024, 768);
        renderer_ = Renderer::createOffscreen(64, 48, RenderBackend::Software);
        ASSERT_TRUE(renderer_) << "no software renderer";
    }
    void TearDown() override {
        testsupport::resetGameSingletons();
        renderer_.reset();
        fs::remove_all(writable_);
    }

    // Goes through the read filter, unlike a plain ifstream, and keeps null bytes because the
    // string is built from the byte range and not from a C string.
    static std::string text(const std::string& name) {
        const auto bytes = FileUtils::getInstance()->getFileData(name);
        return std::string(bytes.begin(), bytes.end());
    }

    // The sheet list the loading scene reads: first six children of each record, by position.
    static std::vector<SheetEntry> sheetList() {
        // Fields count by position, not by element name: the second is the mask, the fifth the
        // property list and the sixth the texture. Inserting a child ahead of them in the file
        // would shift all three.
        std::vector<SheetEntry> sheets;
        tinyxml2::XMLDocument doc;
        const std::string xml = text("XMLDocuments/Simple_PlistResInfo.xml");
        EXPECT_EQ(doc.Parse(xml.c_str(), xml.size()), tinyxml2::XML_SUCCESS);
        const auto* root = doc.RootElement();
        if (!root) return sheets;
        for (const auto* record = root->FirstChildElement(); record; record = record->NextSiblingElement()) {
            std::vector<std::string> fields;
            for (const auto* f = record->FirstChildElement(); f && fields.size() < 6;
                 f = f->NextSiblingElement())
                fields.push_back(f->GetText() ? f->GetText() : "");
            // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void.
            // A short record therefore fails the test and is then left out, so that the indexes
            // used next stay in range.
            EXPECT_EQ(fields.size(), 6u);
            if (fields.size() == 6) sheets.push_back({std::atoi(fields[1].c_str()), fields[4], fields[5]});
        }
        return sheets;
    }

    // The frame names a property list declares.
    static std::vector<std::string> framesOf(const std::string& plist) {
        // A property list dict is a flat row of key and value siblings, so the dict that follows
        // the key "frames" holds the sheet's frames, and its direct keys are their names. Keys
        // nested inside a frame's own dict are not siblings and are not picked up. A file that
        // does not parse gives an empty list, which the sheet test reports.
        std::vector<std::string> names;
        tinyxml2::XMLDocument doc;
        const std::string xml = text(plist);
        if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) return names;
        const auto* dict = doc.RootElement() ? doc.RootElement()->FirstChildElement("dict") : nullptr;
        for (const auto* k = dict ? dict->FirstChildElement("key") : nullptr; k;
             k = k->NextSiblingElement("key")) {
            if (std::string(k->GetText()) != "frames") continue;
            const auto* frames = k->NextSiblingElement("dict");
            for (const auto* f = frames ? frames->FirstChildElement("key") : nullptr; f;
                 f = f->NextSiblingElement("key"))
                names.push_back(f->GetText());
        }
        return names;
    }

    // Returns paths relative to the package with forward slashes, sorted because directory order
    // is unspecified. The extension must match in case as well, so ".ttf" does not find
    // Font/HanYiYaYa.TTF; a name is skipped as hidden only when the dot begins the whole relative
    // path.
    static std::vector<std::string> packagedFiles(const std::string& extension) {
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(kPackage)) {
            const std::string rel = fs::relative(e.path(), kPackage).generic_string();
            if (e.is_regular_file() && rel[0] != '.' && e.path().extension() == extension)
                files.push_back(rel);
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path writable_;
    std::unique_ptr<Renderer> renderer_;
};

// Checks a list of names, one per line as a kind, a name and an optional number range. Names of
// the kind "frame" must be declared by some sheet; names of other kinds must exist as files.
TEST_F(PackageTest, EveryNameTheGameLoadsIsPackaged) {
    std::set<std::string> frames;
    for (const auto& sheet : sheetList())
        for (const auto& f : framesOf(sheet.plist)) frames.insert(f);
    std::ifstream names(ZOMBIES_PACKAGED_NAMES);
    ASSERT_TRUE(names);
    std::string line;
    int checked = 0;
    while (std::getline(names, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind, name;
        int first = 0, last = 0;
        in >> kind >> name;
        std::vector<std::string> expanded;
        // With a range, "a%d.png 1 3" becomes a1.png, a2.png and a3.png, both ends included; such
        // a name must contain %d. Without two numbers the read fails and the name is taken as it
        // stands.
        if (in >> first >> last) {
            const auto at = name.find("%d");
            for (int n = first; n <= last; ++n)
                expanded.push_back(name.substr(0, at) + std::to_string(n) + name.substr(at + 2));
        } else {
            expanded.push_back(name);
        }
        for (const auto& n : expanded) {
            ++checked;
            if (kind == "frame")
                EXPECT_TRUE(frames.count(n)) << "no sheet holds the frame " << n;
            else
                EXPECT_TRUE(FileUtils::getInstance()->isFileExist(n)) << "the package lacks " << n;
        }
    }
    // A lower bound, so that a names file which is empty or cut short cannot pass by checking next
    // to nothing.
    EXPECT_GT(checked, 600);
}

TEST_F(PackageTest, EverySheetLoadsWithAllItsFrames) {
    const auto sheets = sheetList();
    ASSERT_GE(sheets.size(), 8u);
    int loadingSheets = 0;
    for (const auto& sheet : sheets) {
        EXPECT_TRUE(sheet.mask >= 1 && sheet.mask <= 7) << sheet.plist;
        // Tests the lowest bit alone: a mask of 5 counts as a loading sheet, a mask of 6 does not.
        loadingSheets += (sheet.mask & 1) ? 1 : 0;
        // Stops the test on failure, because the frame lookups that follow depend on this sheet
        // being in the cache.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.texture))
            << sheet.plist;
        const auto names = framesOf(sheet.plist);
        EXPECT_FALSE(names.empty()) << sheet.plist;
        for (const auto& n : names)
            EXPECT_NE(SpriteFrameCache::getInstance()->spriteFrameByName(n), nullptr)
                << n << " of " << sheet.plist;
    }
    EXPECT_GE(loadingSheets, 1) << "the loading overlay needs a sheet of the loading scene";
}

TEST_F(PackageTest, EveryPictureDecodesAndBecomesATexture) {
    auto pictures = packagedFiles(".png");
    for (const auto& jpg : packagedFiles(".jpg")) pictures.push_back(jpg);
    ASSERT_GT(pictures.size(), 100u);
    // Maps each bare file name to the first path that has it. For a second path with the same file
    // name emplace() inserts nothing and returns the first entry, so the message can name both
    // files.
    std::map<std::string, std::string> byBareName;  // scrambled pictures are cached by bare file name
    for (const auto& name : pictures) {
        const auto [it, fresh] = byBareName.emplace(fs::path(name).filename().string(), name);
        EXPECT_TRUE(fresh) << name << " and " << it->second << " share a texture-cache key";
        RefPtr<Image> image(Image::createWithFile(name));
        ASSERT_TRUE(image) << name;
        EXPECT_GT(image->getWidth(), 0) << name;
        EXPECT_LE(image->getWidth(), 2048) << name;
        EXPECT_LE(image->getHeight(), 2048) << name;
        EXPECT_NE(TextureCache::getInstance()->addImage(name), nullptr) << name;
    }
}

// The number widgets cut glyphs out of these strips by fixed cell sizes.
TEST_F(PackageTest, NumberStripsHaveTheirGlyphGrids) {
    // The width must match exactly, while the height is a minimum: JumpNumber.png needs 38 * 13 =
    // 494 rows and RollingNumber.png 66 + 220 = 286.
    struct Strip {
        const char* name;
        int width, minHeight;
    };
    for (const Strip& s : {Strip{"UIElement/UINumber/JumpNumber.png", 33, 38 * 13},
                           Strip{"UIElement/UINumber/ManiNumber.png", 19, 33 * 13},
                           Strip{"UIElement/UINumber/LightPurpleNumber.png", 24, 32 * 12},
                           Strip{"UIElement/UINumber/RollingNumber.png", 19, 66 + 22 * 10}}) {
        RefPtr<Image> image(Image::createWithFile(s.name));
        ASSERT_TRUE(image) << s.name;
        EXPECT_EQ(image->getWidth(), s.width) << s.name;
        EXPECT_GE(image->getHeight(), s.minHeight) << s.name;
    }
}

TEST_F(PackageTest, WalkMaskIsBlackWhereZombiesMayNotGo) {
    RefPtr<Image> mask(Image::createWithFile("background/Bg_GameScene_Single_black_white.png"));
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->getWidth(), 1024);
    ASSERT_EQ(mask->getHeight(), 768);
    // Design coordinates count y from the bottom and the picture's rows from the top, so design y
    // 150 reads row 617 and 700 reads row 67.
    auto black = [&](int x, int designY) {
        const Color4B c = mask->getPixel(x, 767 - designY);
        return c.r == 0 && c.g == 0 && c.b == 0;
    };
    // The birth rows of the scenes lie on walkable ground; the sky and the weapon's plinth do not.
    for (int y : {150, 230, 310, 390, 470})
        for (int x : {0, 200, 512, 1023}) EXPECT_FALSE(black(x, y)) << x << "," << y;
    for (int x : {0, 512, 1023}) EXPECT_TRUE(black(x, 700)) << "sky at " << x;
    EXPECT_TRUE(black(512, 40));
}

TEST_F(PackageTest, EveryBitmapFontHasItsPageAndGlyphs) {
    const auto fonts = packagedFiles(".fnt");
    ASSERT_EQ(fonts.size(), 18u);
    // The patterns follow the text form of the BMFont format. The glyph groups are, in order, id,
    // x, y, width and height, and the indexes below rely on that.
    const std::regex page("page id=0 file=\"([^\"]+)\""), size("scaleW=(\\d+) scaleH=(\\d+)");
    const std::regex glyph("char id=(\\d+) x=(\\d+) y=(\\d+) width=(\\d+) height=(\\d+)");
    for (const auto& font : fonts) {
        const std::string fnt = text(font);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(fnt, m, page)) << font;
        // The page name is relative to the font's own folder. It must be taken out of m here,
        // because the search for the size overwrites m.
        const std::string pageFile = fs::path(font).parent_path().generic_string() + "/" + m[1].str();
        RefPtr<Image> image(Image::createWithFile(pageFile));
        ASSERT_TRUE(image) << pageFile;
        ASSERT_TRUE(std::regex_search(fnt, m, size)) << font;
        EXPECT_EQ(image->getWidth(), std::stoi(m[1])) << font;
        EXPECT_EQ(image->getHeight(), std::stoi(m[2])) << font;
        std::set<int> ids;
        for (auto it = std::sregex_iterator(fnt.begin(), fnt.end(), glyph); it != std::sregex_iterator();
             ++it) {
            ids.insert(std::stoi((*it)[1]));
            // The right edge of a glyph is x plus width: with x 250 and width 6 it just fits a
            // page 256 wide.
            EXPECT_LE(std::stoi((*it)[2]) + std::stoi((*it)[4]), image->getWidth()) << font;
            EXPECT_LE(std::stoi((*it)[3]) + std::stoi((*it)[5]), image->getHeight()) << font;
        }
        // Codes 32 to 126 are the printable ASCII characters, 95 in all, with the space included.
        for (int c = 32; c < 127; ++c) EXPECT_TRUE(ids.count(c)) << font << " lacks char " << c;
        // And the engine sets text in it.
        RefPtr<LabelBMFont> label(LabelBMFont::create("Zombies 0123456789 x+-", font));
        ASSERT_TRUE(label) << font;
        EXPECT_GT(label->getContentSize().width, 50) << font;
        EXPECT_GT(label->getContentSize().height, 8) << font;
    }
}

// The font names of the game resolve to packaged TrueType files, not to the system fallback.
TEST_F(PackageTest, TrueTypeFontsAreThePackagedOnes) {
    struct Case {
        const char* fontName;
        const char* file;
    };
    for (const Case& c :
         {Case{"Font/HanYiYaYa.TTF", "Font/HanYiYaYa.TTF"}, Case{"Arial", "Font/DejaVuSans.ttf"},
          Case{"DFPBuDingW12-GB", "Font/DejaVuSans-Bold.ttf"}}) {
        std::string chosen;
        // The second argument receives the file that was actually used, which is how a silent fall
        // back to another font shows up.
        const auto bytes = FontTable::getInstance()->loadFontData(c.fontName, &chosen);
        EXPECT_EQ(chosen, c.file) << c.fontName;
        // Must stop the test when the data is shorter, since the next line reads four bytes from
        // the start.
        ASSERT_GE(bytes.size(), 4u) << c.fontName;
        // The length is passed explicitly because the signature begins with a null byte, at which
        // a plain C string would already end.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("\0\1\0\0", 4)) << c.fontName;
        RefPtr<LabelTTF> label(LabelTTF::create("Zombies 123", c.fontName, 25));
        ASSERT_TRUE(label) << c.fontName;
        EXPECT_GT(label->getContentSize().width, 50) << c.fontName;
    }
}

TEST_F(PackageTest, EveryArmatureNamesFramesItsSheetHolds) {
    const auto armatures = packagedFiles(".ExportJson");
    ASSERT_EQ(armatures.size(), 27u);
    for (const auto& file : armatures) {
        // The last argument turns parse exceptions off; broken text gives a discarded value
        // instead, which the next line turns into a failure naming the file.
        const auto doc = nlohmann::json::parse(text(file), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << file;
        EXPECT_EQ(doc.value("format", ""), "zombies-armature") << file;
        EXPECT_EQ(doc.value("version", 0), 1) << file;
        EXPECT_EQ(doc.value("name", ""), fs::path(file).stem().string()) << file;
        const std::string folder = fs::path(file).parent_path().generic_string() + "/";
        // The sheets have to be in the frame cache before the bones are walked, because each
        // display is looked up there by its frame name.
        for (const auto& t : doc.at("textures"))
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                folder + t.at("plist").get<std::string>(), folder + t.at("image").get<std::string>()))
                << file;
        std::set<std::string> bones;
        for (const auto& bone : doc.at("bones")) {
            const std::string parent = bone.value("parent", "");
            // A bone's parent must come earlier in the list, or be empty for a root. The order
            // body, then arm with parent body passes; with the two swapped, arm fails because body
            // is not in the set yet.
            EXPECT_TRUE(parent.empty() || bones.count(parent)) << file << ": bone before its parent";
            bones.insert(bone.at("name").get<std::string>());
            for (const auto& d : bone.value("displays", nlohmann::json::array()))
                EXPECT_NE(
                    SpriteFrameCache::getInstance()->spriteFrameByName(d.at("frame").get<std::string>()),
                    nullptr)
                    << file << " shows the missing frame " << d.at("frame");
        }
        // Guards the index 0 below, as reading a missing element of a constant JSON array is
        // undefined. Only the first animation's tracks are compared with the bones.
        ASSERT_FALSE(doc.at("animations").empty()) << file;
        for (const auto& track : doc["animations"][0].value("tracks", nlohmann::json::array()))
            EXPECT_TRUE(bones.count(track.at("bone").get<std::string>())) << file;
        // The rise picture beside it.
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(folder + doc.value("name", "") + ".png")) << file;
        // The engine registers it and builds a walking armature of the size of its box.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) << file;
        // Created by name and not by path, so it depends on the registration just above it.
        RefPtr<Armature> armature(Armature::create(doc.value("name", "")));
        ASSERT_TRUE(armature) << file;
        armature->getAnimation()->play("walk");
        EXPECT_NEAR(armature->getContentSize().width, doc["boundingBox"]["width"].get<float>(), 1) << file;
        EXPECT_NEAR(armature->getContentSize().height, doc["boundingBox"]["height"].get<float>(), 1) << file;
    }
}

// Drawn by the engine, each walking armature fills its hit box and stays inside it: bones, pivots
// and the box agree, at the start of the stride and half-way through it.
TEST_F(PackageTest, ArmaturesDrawInsideTheirBoxes) {
    constexpr int kSide = 320;
    // Replaces the fixture's small renderer. The design size is set to the same 320 by 320, so one
    // design unit is one pixel in the picture that is read back.
    renderer_ = Renderer::createOffscreen(kSide, kSide, RenderBackend::Software);
    ASSERT_TRUE(renderer_);
    Director::getInstance()->setDesignResolutionSize(kSide, kSide);
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance()->runWithScene(scene.get());
    Director::getInstance()->mainLoop(0.0f);
    for (const auto& file : packagedFiles(".ExportJson")) {
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) << file;
        const auto doc = nlohmann::json::parse(text(file));
        const auto& box = doc["boundingBox"];
        const float bw = box["width"].get<float>(), bh = box["height"].get<float>();
        // Only ever shrinks: a box whose longer side is 560 gets 280 / 560 = 0.5, while one of 200
        // stays at 1.
        const float scale = std::min(1.0f, (kSide - 40) / std::max(bw, bh));
        RefPtr<Armature> armature(Armature::create(doc["name"].get<std::string>()));
        ASSERT_TRUE(armature) << file;
        // Anchored at the middle of its lower edge and placed 20 units up, so a box of the full
        // 280 ends at 300 and leaves 20 units free above as well.
        armature->setAnchorPoint(Vec2(0.5f, 0));
        armature->setPosition(Vec2(kSide / 2.0f, 20));
        armature->setScale(scale);
        scene->removeAllChildren();
        scene->addChild(armature.get());
        armature->getAnimation()->play("walk");
        // Declared per armature, so a picture is compared only with an earlier one of the same
        // armature.
        RefPtr<Image> previous;
        for (int step : {0, 15}) {  // frames of 1/60 s: the start and a quarter second into the stride
            // Advances by this many frames from where the last round ended. The time in the
            // messages is right only because the first step is 0: a third entry of 30 would draw
            // at frame 45 and report 0.5 s.
            for (int i = 0; i < step; ++i) Director::getInstance()->mainLoop(Director::FIXED_STEP);
            const float seconds = step / 60.0f;
            // Magenta serves as the background key: pixels close to it are not counted below, so a
            // part of an armature in that colour would be taken for background.
            renderer_->setClearColor(Color4F(1, 0, 1, 1));
            renderer_->beginFrame();
            scene->visit();
            renderer_->endFrame();
            RefPtr<Image> frame(renderer_->readPixels());
            ASSERT_TRUE(frame);
            // The box on screen (top-left pixel coordinates), with a little slack for filtering.
            const float left = kSide / 2.0f - bw * scale / 2 - 3, right = kSide / 2.0f + bw * scale / 2 + 3;
            // Rows count from the top, so the lower edge at design y 20 is row 300, or 303 with
            // the slack. For a box 200 high at scale 1 the top limit is 300 - 200 - 3 = 97.
            const float bottom = kSide - 20 + 3, top = kSide - 20 - bh * scale - 3;
            int inside = 0, outside = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const Color4B c = frame->getPixel(x, y);
                    if (c.r > 240 && c.g < 15 && c.b > 240) continue;  // the clear colour
                    (x >= left && x <= right && y >= top && y <= bottom ? inside : outside)++;
                }
            // Up to 2% of the drawn pixels may lie outside: 200 of 10000. The division is in whole
            // numbers, so with fewer than 50 drawn pixels none may.
            EXPECT_LE(outside, (inside + outside) / 50)
                << file << " at " << seconds << " s draws outside its box";
            // At least a fifth of the scaled box must be covered, 4000 pixels for a box of 100 by
            // 200 at scale 1. This also catches an armature that draws nothing, which the check
            // above lets through with 0 against 0.
            EXPECT_GE(inside, bw * bh * scale * scale * 0.2f)
                << file << " at " << seconds << " s leaves its box empty";
            // Null in the first round, when there is no earlier picture to compare with.
            if (previous) {
                EXPECT_NE(previous->getData(), frame->getData()) << file << " does not move when it walks";
            }
            previous = frame;
        }
    }
}

TEST_F(PackageTest, SoundsArePlainOggVorbis) {
    const auto sounds = packagedFiles(".ogg");
    EXPECT_EQ(sounds.size(), 52u);
    for (const auto& s : sounds) {
        // Searching backwards from position 0 can only match at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(s.rfind("Sound/", 0), 0u) << s;
        // Opened straight from the disk and not through FileUtils, so the read filter does not
        // touch the bytes and the check sees the file as it is stored.
        std::ifstream in(kPackage / s, std::ios::binary);
        char magic[4] = {};
        // A file shorter than four bytes leaves zeros in the array and fails the comparison.
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic, 4), "OggS")
            << s << " must stay unscrambled: the audio engine opens it by path";
    }
}

TEST_F(PackageTest, DocumentsAndTablesDescramble) {
    for (const auto& xml : packagedFiles(".xml")) {
        tinyxml2::XMLDocument doc;
        // Read through the filter, so a successful parse shows that the stored file and the
        // resource key belong together.
        const std::string body = text(xml);
        EXPECT_EQ(doc.Parse(body.c_str(), body.size()), tinyxml2::XML_SUCCESS) << xml;
    }
    const auto tables = packagedFiles(".csv");
    EXPECT_GE(tables.size(), 30u);
    for (const auto& csv : tables) {
        const std::string body = text(csv);
        // Tables have no parser here, so plain signs of text stand in for one: some content, at
        // least one comma and no null byte, which wrongly descrambled bytes are likely to break.
        ASSERT_FALSE(body.empty()) << csv;
        EXPECT_NE(body.find(','), std::string::npos) << csv << " does not read as a table";
        EXPECT_EQ(body.find('\0'), std::string::npos) << csv;
    }
}

}  // namespace
