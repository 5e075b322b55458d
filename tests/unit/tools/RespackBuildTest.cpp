// The resource builder end to end on a tiny assets folder: the package it writes, its sounds and
// its incremental rebuilds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "ZombiesConfig.h"
#include "respack/ArmatureBuilder.h"
#include "respack/ArmaturePreview.h"
#include "respack/ArtCatalog.h"
#include "respack/BattlePreview.h"
#include "respack/ContactSheet.h"
#include "respack/Digest.h"
#include "respack/PackageBuilder.h"
#include "respack/Painters.h"
#include "respack/Scrambler.h"
#include "respack/SoundSynth.h"

namespace {
namespace fs = std::filesystem;
using namespace respack;

// The parent folders come first because a stream cannot create them. The temporary stream closes
// at the end of the statement, so the text is on disk before a following build reads it.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a fresh assets folder under root_ and an output folder beside it. SetUp writes
// one small source of each kind, build() turns assets into out, and plainOf() reads a result back
// unscrambled. Tests change the sources between builds and compare the reports.
class RespackBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the path, so leftovers are removed before anything is written.
        root_ = fs::temp_directory_path() / ("respack-build-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        std::string figures;
        // Describes the figures of the armature list of an empty catalog, each with no settings.
        // The comma left after the last one is needed, because the literal below continues with
        // the Child entry.
        for (const auto& a : armatureList(ArtCatalog{})) figures += "\"" + a.figure + "\": {}, ";
        writeText(root_ / "assets/art/art.json", R"({
            "zombies": {)" + figures + R"("Child": {"scale": 0.75}},
            "sheets": [{"id": "Fx", "plist": "EffectRes/Fx.plist", "texture": "EffectRes/Fx.png", "mask": 4,
                        "frames": [{"name": "glow_%d.png", "size": [16, 16], "painter": "glow", "count": 2},
                                   {"name": "childhead.png", "size": [24, 24], "painter": "zombie",
                                    "params": {"figure": "Child", "view": "head"}}]}],
            "pictures": [{"name": "UIElement/UIpng/Coins.png", "size": [20, 20], "painter": "coin"},
                         {"name": "UIElement/SceneImage/SceneBackground_%d.jpg", "size": [64, 48],
                          "painter": "scene", "count": 1, "format": "jpeg"}]})");
        writeText(root_ / "assets/art/fonts.json",
                  R"({"fonts": [{"file": "UIElement/Font/T.fnt", "size": 12}]})");
        writeText(
            root_ / "assets/art/sounds.json",
            R"({"sounds": [{"file": "Sound/getcoin.ogg", "layers": [{"wave": "square", "freq": [988, 988], "dur": 0.1}]}]})");
        writeText(root_ / "assets/config/a.csv", "id,value\n1,2\n");
        writeText(root_ / "assets/XMLDocuments/Doc.xml", "<doc/>");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The tool text stands for the state of the drawing code: passing another one makes the
    // builder treat its earlier results as outdated even when no source changed.
    PackageBuilder::Report build(const std::string& tool = "tool-1") {
        return PackageBuilder({(root_ / "assets").string(), (root_ / "out").string(),
                               zombies::config::kResourceKey, tool, 2, false})
            .build();
    }
    // Reads an output file as the game would see it. Scrambling is an XOR, so applying it a second
    // time restores the bytes; paths that stay plain must skip it or they would be garbled. A file
    // that cannot be read fails the test without stopping it.
    Bytes plainOf(const std::string& rel) {
        Bytes bytes;
        EXPECT_TRUE(readFile((root_ / "out" / rel).string(), bytes)) << rel;
        if (!Scrambler::staysPlain(rel)) Scrambler(zombies::config::kResourceKey).apply(bytes);
        return bytes;
    }
    fs::path root_;
};

TEST_F(RespackBuild, WritesTheScrambledPackageAndPlainSounds) {
    const auto report = build();
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(report.ok()) << report.errors.front();
    for (const char* rel :
         {"EffectRes/Fx.plist", "EffectRes/Fx.png", "UIElement/UIpng/Coins.png",
          "UIElement/SceneImage/SceneBackground_1.jpg", "UIElement/Font/T.fnt", "UIElement/Font/T_0.png",
          "Sound/getcoin.ogg", "config/a.csv", "XMLDocuments/Doc.xml", "XMLDocuments/Simple_PlistResInfo.xml",
          "Font/HanYiYaYa.TTF", "ZombieWalk/Child_Walk/Child_Walk.ExportJson",
          "ZombieWalk/Child_Walk/Child_Walk.png"})
        EXPECT_TRUE(fs::exists(root_ / "out" / rel)) << rel;
    // Scrambled on disk, plain after the block XOR; the sound is plain on disk.
    Bytes raw;
    ASSERT_TRUE(readFile((root_ / "out/config/a.csv").string(), raw));
    EXPECT_NE(std::string(raw.begin(), raw.end()), "id,value\n1,2\n");
    const Bytes csv = plainOf("config/a.csv");
    EXPECT_EQ(std::string(csv.begin(), csv.end()), "id,value\n1,2\n");
    const Bytes png = plainOf("EffectRes/Fx.png");
    EXPECT_EQ(std::string(png.begin(), png.begin() + 4), "\x89PNG");
    const Bytes jpg = plainOf("UIElement/SceneImage/SceneBackground_1.jpg");
    ASSERT_GE(jpg.size(), 3u);
    // FF D8 is the marker that starts a JPEG file, so the picture really was encoded in the format
    // its recipe asks for.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    // Read straight from disk and not through plainOf, which would hide whether the sound had been
    // scrambled.
    ASSERT_TRUE(readFile((root_ / "out/Sound/getcoin.ogg").string(), raw));
    EXPECT_EQ(std::string(raw.begin(), raw.begin() + 4), "OggS");
    const Bytes info = plainOf("XMLDocuments/Simple_PlistResInfo.xml");
    const std::string xml(info.begin(), info.end());
    // The mask and both paths come from the sheet entry in art.json, which shows that the recipe
    // reaches the generated resource list.
    EXPECT_NE(xml.find("<SceneMask>4</SceneMask>"), std::string::npos);
    EXPECT_NE(xml.find("<PlistFile>EffectRes/Fx.plist</PlistFile>"), std::string::npos);
    EXPECT_NE(xml.find("<TextureFile>EffectRes/Fx.png</TextureFile>"), std::string::npos);
    const Bytes plist = plainOf("EffectRes/Fx.plist");
    // A count of 2 expands glow_%d.png with numbers starting at 1, so glow_2.png is the last
    // frame.
    EXPECT_NE(std::string(plist.begin(), plist.end()).find("<key>glow_2.png</key>"), std::string::npos);
}

// The builds here form a chain: each one starts from the output the previous one left, so the
// steps cannot be reordered. The counts show which jobs ran, and filesWritten shows separately
// whether their results reached the disk.
TEST_F(RespackBuild, RebuildsOnlyWhatChanged) {
    const auto first = build();
    ASSERT_TRUE(first.ok());
    // Nothing has been built yet, so all jobs must run; this is the baseline for the smaller
    // counts below.
    EXPECT_EQ(first.rebuilt, first.jobs);
    const auto stamp = fs::last_write_time(root_ / "out/EffectRes/Fx.png");

    const auto again = build();
    EXPECT_EQ(again.rebuilt, 0u);
    EXPECT_EQ(again.filesWritten, 0u);

    writeText(root_ / "assets/config/a.csv", "id,value\n1,3\n");
    const auto edited = build();
    EXPECT_EQ(edited.rebuilt, 1u);
    const Bytes csv = plainOf("config/a.csv");
    EXPECT_EQ(std::string(csv.begin(), csv.end()), "id,value\n1,3\n");

    // The sources are untouched here. A missing output alone must be enough to run its job again,
    // and only that one.
    fs::remove(root_ / "out/UIElement/UIpng/Coins.png");
    EXPECT_EQ(build().rebuilt, 1u);
    EXPECT_TRUE(fs::exists(root_ / "out/UIElement/UIpng/Coins.png"));

    // New drawing code redraws everything, but files whose bytes are the same keep their time.
    const auto redrawn = build("tool-2");
    EXPECT_EQ(redrawn.rebuilt, redrawn.jobs);
    EXPECT_EQ(redrawn.filesWritten, 0u);
    EXPECT_EQ(fs::last_write_time(root_ / "out/EffectRes/Fx.png"), stamp);
}

TEST_F(RespackBuild, TheManifestHoldsTheDigestOfEveryPackagedFileAsStored) {
    const auto manifestLines = [&] {
        std::map<std::string, std::string> lines;
        std::ifstream in(root_ / "out" / PackageBuilder::kManifestFile);
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.substr(64, 2), "  ") << line;
            lines[line.substr(66)] = line.substr(0, 64);
        }
        return lines;
    };
    ASSERT_TRUE(build().ok());
    std::map<std::string, std::string> listed = manifestLines();
    std::map<std::string, std::string> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "out")) {
        const std::string rel = fs::relative(entry.path(), root_ / "out").generic_string();
        if (entry.is_regular_file() && rel.rfind(".respack/", 0) != 0 && rel != PackageBuilder::kManifestFile)
            onDisk[rel] = sha256File(entry.path().string());
    }
    EXPECT_EQ(listed, onDisk);
    EXPECT_TRUE(listed.count("config/a.csv") && listed.count("Sound/getcoin.ogg"));

    writeText(root_ / "assets/config/a.csv", "id,value\n1,3\n");
    ASSERT_TRUE(build().ok());
    const std::map<std::string, std::string> after = manifestLines();
    EXPECT_EQ(after.at("config/a.csv"), sha256File((root_ / "out/config/a.csv").string()));
    EXPECT_NE(after.at("config/a.csv"), listed.at("config/a.csv"));
    EXPECT_EQ(after.size(), listed.size());
}

TEST_F(RespackBuild, RemovesWhatIsNoLongerMade) {
    ASSERT_TRUE(build().ok());
    ASSERT_TRUE(fs::exists(root_ / "out/config/a.csv"));
    fs::remove(root_ / "assets/config/a.csv");
    // Renaming the font leaves two old outputs behind, T.fnt and its page T_0.png. Both have to
    // go, although the recipe names only the .fnt file.
    writeText(root_ / "assets/art/fonts.json",
              R"({"fonts": [{"file": "UIElement/Font/U.fnt", "size": 12}]})");
    ASSERT_TRUE(build().ok());
    EXPECT_FALSE(fs::exists(root_ / "out/config/a.csv"));
    EXPECT_FALSE(fs::exists(root_ / "out/UIElement/Font/T.fnt"));
    EXPECT_FALSE(fs::exists(root_ / "out/UIElement/Font/T_0.png"));
    EXPECT_TRUE(fs::exists(root_ / "out/UIElement/Font/U_0.png"));
    // Its source is still there, so the cleanup must not touch it.
    EXPECT_TRUE(fs::exists(root_ / "out/XMLDocuments/Doc.xml"));
}

// One bad font entry costs one error, while the other jobs still deliver their files. The output
// folder starts empty, so finding a.csv proves that this build wrote it. An art.json that cannot
// be parsed makes the build fail.
TEST_F(RespackBuild, ReportsABrokenRecipeAndKeepsGoing) {
    writeText(root_ / "assets/art/fonts.json", R"({"fonts": [{"file": "UIElement/Font/T_0.png"}]})");
    const auto report = build();
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors.front().find("font:"), std::string::npos);
    EXPECT_TRUE(fs::exists(root_ / "out/config/a.csv"));
    writeText(root_ / "assets/art/art.json", "{ not json");
    EXPECT_FALSE(build().ok());
}

TEST(RespackSound, EffectsAreShortAndAudible) {
    std::vector<float> samples;
    // Starts with the opposite of the expected value, so the check below proves that renderSound
    // set it.
    bool loops = true;
    std::string error;
    // In these braces a list of pairs that start with a string becomes a JSON object, while {440,
    // 880} stays an array of two numbers.
    ASSERT_TRUE(renderSound({{"file", "Sound/x.ogg"},
                             {"layers",
                              {{{"wave", "square"}, {"freq", {440, 880}}, {"dur", 0.2}},
                               {{"wave", "noise"}, {"start", 0.1}, {"dur", 0.2}, {"tone", 3000}}}}},
                            samples, loops, error))
        << error;
    EXPECT_FALSE(loops);
    // The noise layer ends last, at 0.1 + 0.2 = 0.3 s, and the sound is expected to run about 0.02
    // s longer.
    EXPECT_NEAR(samples.size() / double(kSampleRate), 0.32, 0.01);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // The mixed layers are expected to peak near 0.85, which leaves some room below the full scale
    // of 1.
    EXPECT_NEAR(peak, 0.85f, 0.01f);
    const Bytes ogg = encodeVorbis(samples, 7);
    ASSERT_GT(ogg.size(), 100u);
    EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
    EXPECT_EQ(encodeVorbis(samples, 7), ogg);  // the same recipe always gives the same file
}

TEST(RespackSound, MusicLoopsLastExactlyItsBarsAndJoinWithoutAJump) {
    std::vector<float> samples;
    bool loops = false;
    std::string error;
    const nlohmann::json recipe = {
        {"file", "Sound/m.ogg"},
        {"music",
         {{"bpm", 120}, {"bars", 4}, {"melody", "C5/3 E5 G5/4"}, {"bass", "C3/8"}, {"drums", "k.h.s.h."}}}};
    ASSERT_TRUE(renderSound(recipe, samples, loops, error)) << error;
    EXPECT_TRUE(loops);
    // At 120 beats a minute a beat lasts 0.5 s, so a bar of four beats lasts 2 s and four bars
    // give 8 s of samples. A single sample more or less would shift the loop.
    EXPECT_EQ(samples.size(), static_cast<size_t>(4 * 2 * kSampleRate));
    // Notes ringing past the end continue at the start, so the seam is as smooth as any other
    // step between neighbouring samples.
    float largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    // When the loop repeats, the last sample is followed by the first, so that step is held to the
    // largest one found inside the music.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
}

TEST(RespackSound, NoteNames) {
    struct Case {
        const char* name;
        double hz;
    };
    // An octave up doubles the frequency, and # and b move a note by a semitone. A rest, an
    // unknown letter, a missing octave and an empty name give 0.
    for (const Case& c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.63}, Case{"C#5", 554.37},
                          Case{"Bb3", 233.08}, Case{"-", 0}, Case{"H4", 0}, Case{"C", 0}, Case{"", 0}})
        EXPECT_NEAR(noteFrequency(c.name), c.hz, 0.01) << c.name;
}

// Every painter the shipped recipes name exists, and every figure they draw is described.
TEST(RespackRecipes, ShippedRecipesNameKnownPaintersAndFigures) {
    ArtCatalog catalog;
    std::string error;
    ASSERT_TRUE(ArtCatalog::load(std::string(ZOMBIES_SOURCE_DIR) + "/assets/art/art.json", catalog, error))
        << error;
    std::vector<const FrameSpec*> frames = catalog.allFrames();
    // Pictures hold their frame themselves, so they are added to the frames already listed. The
    // pointers lead into the catalog, which must stay unchanged while they are used.
    for (const auto& p : catalog.pictures) frames.push_back(&p.frame);
    for (const auto* f : frames) {
        EXPECT_TRUE(painters().count(f->painter)) << f->name << " uses " << f->painter;
        if (f->painter == "zombie") {
            EXPECT_TRUE(catalog.zombies.contains(f->params.value("figure", ""))) << f->name;
        }
    }
}

}  // namespace

namespace {
// The review pictures draw from the shipped recipes, and a filter that matches nothing is an error.
TEST(RespackReview, DrawsTheContactSheetArmaturesAndABattle) {
    const std::string assets = std::string(ZOMBIES_SOURCE_DIR) + "/assets";
    const fs::path dir = fs::temp_directory_path() / ("respack-review-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    struct Case {
        const char* file;
        std::function<bool(const std::string&)> draw;
        int width, height;
    };
    // The lambdas share one error text by reference, so it can be printed when a drawing fails.
    // The sheet's width of 1000 matches 100 x 10 from its last two arguments. A height of 0 means
    // that the height is not checked.
    const Case cases[] = {
        {"sheet.png",
         [&](const std::string& out) {
             return writeContactSheet(assets, out, "sheet:Numbers", error, 100, 10);
         },
         1000, 0},
        {"walk.png", [&](const std::string& out) { return writeArmaturePreview(assets, out, error); }, 1040,
         0},
        {"battle.png", [&](const std::string& out) { return writeBattlePreview(assets, out, 7, error); },
         1024, 768},
    };
    for (const auto& c : cases) {
        const std::string out = (dir / c.file).string();
        ASSERT_TRUE(c.draw(out)) << c.file << ": " << error;
        Bytes png;
        ASSERT_TRUE(readFile(out, png));
        // Decoding the written file proves that it is a readable PNG and gives its real size. The
        // surface belongs to this loop and is destroyed after the checks.
        cairo_surface_t* s = decodePng(png);
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_EQ(cairo_image_surface_get_width(s), c.width) << c.file;
        if (c.height) {
            EXPECT_EQ(cairo_image_surface_get_height(s), c.height) << c.file;
        }
        cairo_surface_destroy(s);
    }
    EXPECT_FALSE(writeContactSheet(assets, (dir / "none.png").string(), "no-such-frame", error));
    // The message must repeat the filter, so that a mistyped name can be recognised.
    EXPECT_NE(error.find("no-such-frame"), std::string::npos);
    fs::remove_all(dir);
}
}  // namespace
