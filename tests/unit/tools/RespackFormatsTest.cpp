// The resource builder's formats: the block XOR, sheet packing and property lists, recipe parsing,
// bitmap fonts and the armature files.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "ZombiesConfig.h"
#include "respack/ArmatureBuilder.h"
#include "respack/ArtCatalog.h"
#include "respack/FontBaker.h"
#include "respack/PlistWriter.h"
#include "respack/Scrambler.h"
#include "respack/SheetPacker.h"

namespace {
using namespace respack;

// The key is laid over the data afresh in each block of 1024 bytes, so the key index of a byte is
// (offset % 1024) % 37. Offset 1023 gets 1023 % 37 = 24, and offset 1024 is back at 0, where a key
// running on would give 25. Code that scrambles in pieces must therefore cut them at block
// borders.
TEST(RespackScrambler, KeyRestartsInEveryBlockAndTwiceIsIdentity) {
    const std::string key = zombies::config::kResourceKey;
    ASSERT_EQ(key.size(), 37u);
    Bytes plain(5000);
    // 31 is odd, so the pattern runs through all 256 byte values before it repeats (7, 38, 69 and
    // so on). A key shifted by a few places then shows up instead of hiding in a uniform buffer.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 31 + 7);
    Bytes scrambled = plain;
    Scrambler(key).apply(scrambled);
    struct Case {
        size_t offset, keyIndex;
    };
    // The offsets sit on both sides of the two wraps: the key's end at 36 and 37, the block's end
    // at 1023 and 1024. The last byte, 4999, lies in the short fifth block: 4999 % 1024 = 903, and
    // 903 % 37 = 15.
    for (const Case& c : {Case{0, 0}, Case{36, 36}, Case{37, 0}, Case{1023, 24}, Case{1024, 0}, Case{1025, 1},
                          Case{4999, (4999 % 1024) % 37}}) {
        EXPECT_EQ(scrambled[c.offset], plain[c.offset] ^ static_cast<unsigned char>(key[c.keyIndex]))
            << "offset " << c.offset;
    }
    // XOR with the same key bytes undoes itself, so one routine serves both directions. This holds
    // only while the key index depends on the offset alone and not on the data.
    Scrambler(key).apply(scrambled);
    EXPECT_EQ(scrambled, plain);
}

// The folder must be the first part of the path. A Sound folder further down, or a file called
// Sound.xml, is still scrambled.
TEST(RespackScrambler, OnlySoundsStayPlain) {
    EXPECT_TRUE(Scrambler::staysPlain("Sound/login.ogg"));
    for (const char* path : {"config/zombieconfig.csv", "UIElement/Sound/x.png", "XMLDocuments/Sound.xml",
                             "ZombieWalk/Child_Walk/Child_Walk.png"})
        EXPECT_FALSE(Scrambler::staysPlain(path)) << path;
}

TEST(RespackScrambler, ScramblesAFolderTreeAndBack) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("respack-scramble-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same pid may have left behind; a failed ASSERT
    // leaves the test before the clean-up at the end.
    fs::remove_all(root);
    // The 3000-byte file spans three blocks (1024 + 1024 + 952), the csv is shorter than the key,
    // and the empty file must get through without an error. The nested folder makes applyToPath
    // create deeper target folders itself.
    const std::map<std::string, std::string> files = {
        {"config/a.csv", "id,v\n1,2\n"}, {"deep/er/b.bin", std::string(3000, 'x')}, {"empty.txt", ""}};
    for (const auto& [rel, body] : files) {
        fs::create_directories((root / "in" / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before applyToPath reads them. Binary mode keeps the line ends as they are.
        std::ofstream(root / "in" / rel, std::ios::binary) << body;
    }
    const Scrambler scrambler(zombies::config::kResourceKey);
    std::string error;
    ASSERT_TRUE(scrambler.applyToPath((root / "in").string(), (root / "mid").string(), error)) << error;
    // The second pass takes the first one's output as its input and must give the originals back
    // in a third folder.
    ASSERT_TRUE(scrambler.applyToPath((root / "mid").string(), (root / "out").string(), error)) << error;
    for (const auto& [rel, body] : files) {
        std::ifstream mid(root / "mid" / rel, std::ios::binary), out(root / "out" / rel, std::ios::binary);
        const std::string scrambled((std::istreambuf_iterator<char>(mid)), {}),
            back((std::istreambuf_iterator<char>(out)), {});
        EXPECT_EQ(scrambled.size(), body.size()) << rel;
        // An empty file has nothing to scramble, so its two versions are equal and only its size
        // can be checked.
        if (!body.empty()) {
            EXPECT_NE(scrambled, body) << rel;
        }
        EXPECT_EQ(back, body) << rel;
    }
    // A source that does not exist is a failure, and the reason has to name the path so that the
    // user can find it.
    EXPECT_FALSE(scrambler.applyToPath((root / "missing").string(), (root / "x").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    fs::remove_all(root);
}

TEST(RespackSheetPacker, PlacesEveryRectApartInsideTheSheet) {
    // The third case forces stacking: side by side the two need 2044 + 2 + 10 pixels, more than
    // 2048, but one above the other they take 1 + 10 + 2 + 2000 + 1 = 2014 rows. The fourth has
    // 300 equal sizes, so ties in any ordering by size must not put two rectangles in one place.
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {{10, 10}},
        {{512, 192}, {512, 192}, {64, 64}, {256, 192}, {96, 40}, {96, 40}},
        {{2044, 10}, {10, 2000}},
        std::vector<std::pair<int, int>>(300, {33, 21}),
    };
    for (const auto& sizes : cases) {
        std::vector<PackedRect> rects;
        for (auto [w, h] : sizes) rects.push_back({0, 0, w, h});
        int width = 0, height = 0;
        ASSERT_TRUE(SheetPacker().pack(rects, width, height));
        EXPECT_LE(width, 2048);
        EXPECT_LE(height, 2048);
        for (size_t i = 0; i < rects.size(); ++i) {
            const auto& a = rects[i];
            // The result is matched to its input by index, so pack has to leave the rectangles in
            // the caller's order and must not turn them on their side.
            EXPECT_EQ(a.width, sizes[i].first);
            EXPECT_GE(a.x, 1);
            EXPECT_GE(a.y, 1);
            // One free pixel stays along each edge of the sheet. A lone 10 by 10 rectangle at 1,1
            // thus needs a sheet of at least 12 by 12.
            EXPECT_LE(a.x + a.width, width - 1);
            EXPECT_LE(a.y + a.height, height - 1);
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const auto& b = rects[j];
                // Two rectangles are apart when at least two free pixels lie between them along
                // one axis; the other axis may overlap. With a.x = 1 and a.width = 10, a neighbour
                // to the right starts at 13 or later.
                const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x ||
                                   a.y + a.height + 2 <= b.y || b.y + b.height + 2 <= a.y;
                EXPECT_TRUE(apart) << "rects " << i << " and " << j << " touch";
            }
        }
    }
}

TEST(RespackSheetPacker, RefusesWhatCannotFit) {
    // The first list breaks the side limit by a single pixel. In the second each square would fit
    // alone, but two of them already need 3000 pixels in either direction.
    for (auto sizes : std::vector<std::vector<PackedRect>>{{{0, 0, 2049, 10}},
                                                           std::vector<PackedRect>(5, {0, 0, 1500, 1500})}) {
        int w = 0, h = 0;
        EXPECT_FALSE(SheetPacker().pack(sizes, w, h));
    }
}

TEST(RespackPlist, WritesFormatTwoFramesWithTheirRectangles) {
    const std::string plist =
        writeSheetPlist({{"a&b.png", {2, 3, 10, 20}}, {"c.png", {14, 3, 5, 6}}}, "Sheet.png", 64, 32);
    // Frame names go into XML, so the ampersand has to be escaped or the property list would no
    // longer parse.
    EXPECT_NE(plist.find("<key>a&amp;b.png</key>"), std::string::npos);
    // A rectangle is written as origin, then size: x 2, y 3, width 10, height 20. The text has no
    // spaces, and the search is for exactly this form.
    EXPECT_NE(plist.find("<string>{{2,3},{10,20}}</string>"), std::string::npos);
    EXPECT_NE(plist.find("<string>{{14,3},{5,6}}</string>"), std::string::npos);
    // The search includes the line break and the eight spaces of indentation, so a change to the
    // writer's layout fails here even if the XML still means the same.
    EXPECT_NE(plist.find("<key>format</key>\n        <integer>2</integer>"), std::string::npos);
    EXPECT_NE(plist.find("<string>{64,32}</string>"), std::string::npos);
    EXPECT_NE(plist.find("<key>textureFileName</key>\n        <string>Sheet.png</string>"),
              std::string::npos);
}

TEST(RespackCatalog, ExpandsSeriesFromTheirFirstNumber) {
    // A name with %d stands for a series of count entries, numbered from first, or from 1 when
    // first is absent. The recipe unfolds to blackdie1 to 3 at places 0 to 2, BigNum_0 to 9 at
    // places 3 to 12, and the shadow after them.
    const auto doc = nlohmann::json::parse(R"({
        "sheets": [{"id": "s", "plist": "a.plist", "texture": "a.png", "mask": 4, "frames": [
            {"name": "blackdie%d.png", "size": [8, 8], "painter": "glow", "count": 3},
            {"name": "BigNum_%d.png", "size": [8, 8], "painter": "digit", "count": 10, "first": 0},
            {"name": "shadow.png", "size": [8, 4], "painter": "shadow"}]}],
        "pictures": [{"name": "x/S_%d.jpg", "size": [4, 4], "painter": "scene", "count": 2, "format": "jpeg"}]})");
    ArtCatalog catalog;
    std::string error;
    ASSERT_TRUE(ArtCatalog::parse(doc, catalog, error)) << error;
    std::vector<std::string> names;
    for (const auto* f : catalog.allFrames()) names.push_back(f->name);
    EXPECT_EQ(names.front(), "blackdie1.png");
    EXPECT_EQ(names[2], "blackdie3.png");
    EXPECT_EQ(names[3], "BigNum_0.png");
    EXPECT_EQ(names[12], "BigNum_9.png");
    // number is the figure in the name, index the place within the series counted from one. They
    // differ here because BigNum starts at 0: its tenth entry has number 9 and index 10.
    EXPECT_EQ(catalog.allFrames()[12]->number, 9);
    EXPECT_EQ(catalog.allFrames()[12]->index, 10);
    // Pictures unfold by the same rule: one entry with count 2 gives S_1 and S_2, and the format
    // is carried over to each of them.
    ASSERT_EQ(catalog.pictures.size(), 2u);
    EXPECT_EQ(catalog.pictures[1].frame.name, "x/S_2.jpg");
    EXPECT_EQ(catalog.pictures[1].format, PictureFormat::Jpeg);
}

TEST(RespackCatalog, RefusesMalformedRecipesWithAReason) {
    const std::string frame = R"("name": "a.png", "size": [8, 8], "painter": "glow")";
    // Wraps the frames in an otherwise complete recipe, so a refusal comes from the frames and not
    // from something else that is lacking.
    auto sheet = [](const std::string& frames) {
        return R"({"sheets": [{"id": "s", "plist": "a.plist", "texture": "a.png", "mask": 4, "frames": [)" +
               frames + R"(]}], "pictures": []})";
    };
    const std::map<std::string, std::string> cases = {
        {"duplicate", sheet("{" + frame + "}, {" + frame + "}")},
        {"no size", sheet(R"({"name": "a.png", "painter": "glow"})")},
        {"too big", sheet(R"({"name": "a.png", "size": [4096, 8], "painter": "glow"})")},
        {"series without count", sheet(R"({"name": "a%d.png", "size": [8, 8], "painter": "glow"})")},
        {"count without series",
         sheet(R"({"name": "a.png", "size": [8, 8], "painter": "glow", "count": 2})")},
        {"no sheets", R"({"pictures": []})"},
        {"bad format",
         R"({"sheets": [], "pictures": [{"name": "p.png", "size": [8, 8], "painter": "glow", "format": "gif"}]})"},
    };
    for (const auto& [label, text] : cases) {
        ArtCatalog catalog;
        std::string error;
        // The text is valid JSON in each case; a syntax error would throw from the inner parse
        // instead of returning false. The fresh error string makes sure that the reason belongs to
        // this case.
        EXPECT_FALSE(ArtCatalog::parse(nlohmann::json::parse(text), catalog, error)) << label;
        EXPECT_FALSE(error.empty()) << label;
    }
}

TEST(RespackFont, BakesEveryPrintableGlyphInsideItsPage) {
    std::vector<OutputFile> out;
    std::string error;
    ASSERT_TRUE(
        bakeFont({{"file", "UIElement/Font/Test.fnt"}, {"size", 24}, {"outlineWidth", 2}}, out, error))
        << error;
    // The order of the output matters to the checks below: the text description comes first, then
    // the page image, which lies beside it and takes its name from the font file plus _0.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].path, "UIElement/Font/Test_0.png");
    EXPECT_EQ(std::string(out[1].bytes.begin(), out[1].bytes.begin() + 4), "\x89PNG");
    const std::string fnt(out[0].bytes.begin(), out[0].bytes.end());
    std::smatch m;
    // The page size is read from the description itself, so the glyph checks below hold for any
    // page size the baker picks.
    ASSERT_TRUE(std::regex_search(fnt, m, std::regex("scaleW=(\\d+) scaleH=(\\d+)")));
    const int pageW = std::stoi(m[1]), pageH = std::stoi(m[2]);
    EXPECT_NE(fnt.find("page id=0 file=\"Test_0.png\""), std::string::npos);
    std::set<int> ids;
    // Only the two offsets may be negative. A glyph with a negative x or y does not match, so its
    // id is not collected and it is reported as missing below.
    const std::regex charLine(
        "char id=(\\d+) x=(\\d+) y=(\\d+) width=(\\d+) height=(\\d+) xoffset=(-?\\d+) yoffset=(-?\\d+) "
        "xadvance=(\\d+)");
    for (auto it = std::sregex_iterator(fnt.begin(), fnt.end(), charLine); it != std::sregex_iterator();
         ++it) {
        const auto& c = *it;
        ids.insert(std::stoi(c[1]));
        EXPECT_LE(std::stoi(c[2]) + std::stoi(c[4]), pageW) << "char " << c[1];
        EXPECT_LE(std::stoi(c[3]) + std::stoi(c[5]), pageH) << "char " << c[1];
        EXPECT_GT(std::stoi(c[8]), 0) << "char " << c[1];
    }
    // These are the 95 printable ASCII codes, 32 to 126. The font may hold more characters than
    // that.
    for (int c = 32; c < 127; ++c) EXPECT_TRUE(ids.count(c)) << "missing char " << c;
    // The announced count is compared with the distinct ids found, so a character listed twice or
    // a line of another form breaks the match.
    EXPECT_NE(fnt.find("chars count=" + std::to_string(ids.size())), std::string::npos);
}

TEST(RespackFont, RefusesARecipeWithoutAFontFile) {
    std::vector<OutputFile> out;
    std::string error;
    EXPECT_FALSE(bakeFont({{"file", "Font/Title.png"}}, out, error));
    EXPECT_FALSE(error.empty());
}

// The armature of every kind of figure (plain, mirrored, car, bird) follows the documented layout.
TEST(RespackArmature, WritesAConsistentSkeletonWithALoopingWalk) {
    ArtCatalog catalog;
    // The figures are put straight into the catalog, since buildArmature needs no parsed recipe
    // for them. Mirrored also sets scale and width, so the checks run on a figure with changed
    // proportions too.
    catalog.zombies = nlohmann::json::parse(R"({
        "Plain": {"prop": "sack"}, "Mirrored": {"facesRight": true, "scale": 1.8, "width": 1.5},
        "Car": {"shape": "car"}, "Bird": {"shape": "bird"}})");
    for (const std::string figure : {"Plain", "Mirrored", "Car", "Bird"}) {
        std::vector<OutputFile> out;
        std::string error;
        ASSERT_TRUE(buildArmature({"T_" + figure, "ZombieWalk/T", figure}, catalog, out, error)) << error;
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[0].path, "ZombieWalk/T/T_" + figure + ".ExportJson");
        EXPECT_EQ(out[3].path, "ZombieWalk/T/T_" + figure + ".png");
        const auto doc = nlohmann::json::parse(std::string(out[0].bytes.begin(), out[0].bytes.end()));
        const std::string plist(out[1].bytes.begin(), out[1].bytes.end());
        EXPECT_EQ(doc["format"], "zombies-armature");
        EXPECT_EQ(doc["version"], 1);
        EXPECT_EQ(doc["name"], "T_" + figure);
        EXPECT_EQ(doc["textures"][0]["plist"], "T_" + figure + "0.plist");
        EXPECT_GT(doc["boundingBox"]["width"].get<double>(), 20);
        EXPECT_GT(doc["boundingBox"]["height"].get<double>(), 20);
        std::set<std::string> seen;
        for (const auto& bone : doc["bones"]) {
            const std::string parent = bone.value("parent", "");
            // A bone must come after its parent, so a reader can link the skeleton in one pass; an
            // empty parent marks a root. The insert below also fails on a repeated name, because
            // tracks refer to bones by name.
            EXPECT_TRUE(parent.empty() || seen.count(parent))
                << figure << ": " << bone["name"] << " before its parent";
            EXPECT_TRUE(seen.insert(bone["name"].get<std::string>()).second);
            for (const auto& display : bone["displays"]) {
                // Every picture a bone shows must exist under the same name in the sheet, or the
                // bone would have nothing to draw.
                EXPECT_NE(plist.find("<key>" + display["frame"].get<std::string>() + "</key>"),
                          std::string::npos);
                // A pivot may lie outside the range from 0 to 1, but by no more than 0.5 on either
                // side.
                EXPECT_GE(display["pivotX"].get<double>(), -0.5);
                EXPECT_LE(display["pivotX"].get<double>(), 1.5);
            }
        }
        EXPECT_TRUE(seen.count("body") && seen.count("head")) << figure;
        const auto& walk = doc["animations"][0];
        EXPECT_EQ(walk["name"], "walk");
        EXPECT_TRUE(walk["loop"].get<bool>());
        const int duration = walk["duration"];
        for (const auto& track : walk["tracks"]) {
            EXPECT_TRUE(seen.count(track["bone"].get<std::string>()));
            // Starting at -1 lets the first key sit on frame 0, while later keys must be strictly
            // ascending.
            int last = -1;
            for (const auto& key : track["frames"]) {
                EXPECT_GT(key["frame"].get<int>(), last);
                last = key["frame"];
            }
            // A seamless loop: the last key repeats the first at the end of the round.
            EXPECT_EQ(last, duration);
            // Both are copies, so erasing the frame number leaves the document alone. The number
            // is the one field that has to differ between the two keys; the rest must match or the
            // walk would jump at the seam.
            auto first = track["frames"].front(), end = track["frames"].back();
            first.erase("frame");
            end.erase("frame");
            EXPECT_EQ(first, end) << figure << " " << track["bone"];
        }
    }
}

TEST(RespackArmature, RefusesAnUnknownFigure) {
    std::vector<OutputFile> out;
    std::string error;
    // The catalog is empty, so no figure can be found in it. The reason must repeat the name that
    // was asked for.
    EXPECT_FALSE(buildArmature({"X", "ZombieWalk/X", "Nobody"}, ArtCatalog{}, out, error));
    EXPECT_NE(error.find("Nobody"), std::string::npos);
}

TEST(RespackArmature, ListsTheTwentySevenWalkArmaturesOnce) {
    // The list does not depend on recipes, as an empty catalog already yields all of it. Its order
    // is fixed too, at least at both ends.
    const auto list = armatureList(ArtCatalog{});
    ASSERT_EQ(list.size(), 27u);
    std::set<std::string> names;
    // Folder and name together make the key, since they form the output path; two equal pairs
    // would write over each other's files.
    for (const auto& a : list) EXPECT_TRUE(names.insert(a.folder + "/" + a.name).second) << a.name;
    EXPECT_EQ(list.front().name, "NewAnimation");
    EXPECT_EQ(list.back().folder, "ZombieWalk/Xixuegui_Walk");
}

}  // namespace
