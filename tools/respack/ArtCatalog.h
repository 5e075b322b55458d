#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace respack {

// One picture to draw: a sprite frame of a sheet or a stand-alone file.
struct FrameSpec {
    std::string name;  // sprite-frame name ("blackdie3.png") or package path
    int width = 0, height = 0;
    std::string painter;    // which drawing routine makes it
    nlohmann::json params;  // the routine's parameters
    int index = 1;          // 1-based position in its numbered series
    int count = 1;          // length of the series (1 for a single picture)
    int number = 1;         // the number written into the name (series may start at 0)
};

// A sprite sheet: its frames packed into one texture with a TexturePacker property list.
struct SheetSpec {
    std::string id;
    std::string plist;    // package path of the property list
    std::string texture;  // package path of the texture
    int sceneMask = 0;    // 1 loading scene, 2 main menu, 4 battle
    std::vector<FrameSpec> frames;
};

enum class PictureFormat { Png, PngRgb, Jpeg };

struct PictureSpec {
    FrameSpec frame;  // frame.name is the package path
    PictureFormat format = PictureFormat::Png;
};

// The art recipes read from assets/art/art.json: every sheet, every stand-alone picture and the
// figure descriptions that the zombie and plant painters draw from.
struct ArtCatalog {
    std::vector<SheetSpec> sheets;
    std::vector<PictureSpec> pictures;
    nlohmann::json zombies;  // key -> figure description
    nlohmann::json plants;   // key -> plant description

    // Parses the recipe document. On failure answers false with a message naming what to fix.
    static bool parse(const nlohmann::json& doc, ArtCatalog& out, std::string& error);
    static bool load(const std::string& path, ArtCatalog& out, std::string& error);

    // Every frame of every sheet, in sheet order.
    std::vector<const FrameSpec*> allFrames() const;
};

// Expands "name%d.png" with n.
std::string formatSeriesName(const std::string& pattern, int n);

}  // namespace respack
