/*
 * Builds the listed armatures in memory and paints them in four walk poses on one contact sheet,
 * so the generated skeletons can be checked by eye. It goes through the produced files themselves:
 * the skeleton JSON is parsed, the plist gives the frame rectangles and the PNG is decoded. For a
 * pose, the tracks are sampled at a frame, bone matrices are chained from parent to child, and the
 * parts are painted in z order.
 */
#include "respack/ArmaturePreview.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <regex>

#include "respack/ArmatureBuilder.h"
#include "respack/ArtCatalog.h"
#include "respack/Digest.h"
#include "respack/ImageCodec.h"
#include "respack/Paint.h"

namespace respack {

namespace {
// The defaults leave a bone unmoved, unturned and at its own size.
struct Pose {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// The value of one property of a bone at time t, by the documented rules.
double sample(const nlohmann::json& frames, const char* key, double setup, double t) {
    // Looks for the last key at or before t and the first one after it, which needs the keys in
    // rising frame order. Between y = 10 at frame 0 and y = 12.2 at frame 6, t = 3 gives 11.1.
    const nlohmann::json* before = nullptr;
    const nlohmann::json* after = nullptr;
    for (const auto& k : frames) {
        if (k["frame"].get<double>() <= t)
            before = &k;
        else if (!after)
            after = &k;
    }
    if (!before) before = &frames.front();
    // A key that lacks the property counts as the resting value, not as the value of an earlier
    // key.
    const double a = before->value(key, setup);
    // Past the last key the value holds, and a key with "tween" false holds until the next one.
    if (!after || !before->value("tween", true)) return a;
    const double b = after->value(key, setup);
    const double t0 = (*before)["frame"].get<double>(), t1 = (*after)["frame"].get<double>();
    return a + (b - a) * (t - t0) / (t1 - t0);
}

struct Frame {
    int x, y, w, h;
};

// Matches just the layout where "frame" is the first entry of a picture's dict and has whole,
// unsigned numbers; entries written differently are passed over. "{{2,3},{40,50}}" becomes x 2, y
// 3, w 40, h 50.
std::map<std::string, Frame> parsePlist(const std::string& plist) {
    std::map<std::string, Frame> frames;
    const std::regex entry(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), entry); it != std::sregex_iterator();
         ++it)
        frames[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]),
                            std::stoi((*it)[5])};
    return frames;
}

// Expects a context whose origin is between the feet and whose y axis points up. Matrices are
// computed in bone order first and painting follows in a second pass, because the z order differs
// from the bone order.
void drawArmature(cairo_t* cr, const nlohmann::json& doc, cairo_surface_t* sheet,
                  const std::map<std::string, Frame>& frames, double t) {
    std::map<std::string, cairo_matrix_t> world;
    struct Draw {
        int z;
        size_t order;
        cairo_matrix_t m;
        // Points into doc, which has to outlive the list.
        const nlohmann::json* display;
    };
    std::vector<Draw> draws;
    const auto& anim = doc["animations"][0];
    size_t order = 0;
    for (const auto& bone : doc["bones"]) {
        const std::string name = bone["name"];
        const nlohmann::json* track = nullptr;
        for (const auto& tr : anim["tracks"])
            if (tr["bone"] == name) track = &tr["frames"];
        // The resting pose fills in whatever the track leaves out: a leg track with rotation alone
        // keeps the leg's x and y.
        Pose p{bone.value("x", 0.0), bone.value("y", 0.0), bone.value("rotation", 0.0),
               bone.value("scaleX", 1.0), bone.value("scaleY", 1.0)};
        if (track) {
            p.x = sample(*track, "x", p.x, t);
            p.y = sample(*track, "y", p.y, t);
            p.rotation = sample(*track, "rotation", p.rotation, t);
            p.scaleX = sample(*track, "scaleX", p.scaleX, t);
            p.scaleY = sample(*track, "scaleY", p.scaleY, t);
        }
        cairo_matrix_t local;
        // Cairo applies the latest call first, so a point is scaled, then rotated, then moved to
        // the bone's place.
        cairo_matrix_init_translate(&local, p.x, p.y);
        cairo_matrix_rotate(&local, -p.rotation * M_PI / 180);  // clockwise in a y-up space
        cairo_matrix_scale(&local, p.scaleX, p.scaleY);
        const std::string parent = bone.value("parent", "");
        cairo_matrix_t m = local;
        // The bone's own matrix acts first, then the parent's. The parent must come earlier in the
        // list, or its entry would be an all-zero matrix that shrinks the part to nothing.
        if (!parent.empty()) cairo_matrix_multiply(&m, &local, &world[parent]);
        world[name] = m;
        if (!bone["displays"].empty())
            draws.push_back({bone.value("z", 0), order++, m, &bone["displays"][0]});
    }
    // Stable, so parts with equal z keep their bone order.
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.z < b.z; });
    for (const auto& d : draws) {
        const auto it = frames.find((*d.display)["frame"].get<std::string>());
        if (it == frames.end()) continue;
        const Frame& f = it->second;
        cairo_save(cr);
        cairo_transform(cr, &d.m);
        cairo_scale(cr, 1, -1);  // picture rows run downwards
        // Turns the pivot into pixels from the picture's top left: pivotY 0.75 of a height of 40
        // gives row 10.
        const double px = d.display->value("pivotX", 0.5) * f.w,
                     py = (1 - d.display->value("pivotY", 0.5)) * f.h;
        // The whole sheet is the paint source, so without this clip the neighbouring parts would
        // show as well.
        cairo_rectangle(cr, -px, -py, f.w, f.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, sheet, -px - f.x, -py - f.y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}
}  // namespace

// Stops at the first armature that can't be built or decoded, with error set and no picture
// written.
bool writeArmaturePreview(const std::string& assetsDir, const std::string& outPng, std::string& error) {
    ArtCatalog catalog;
    if (!ArtCatalog::load(assetsDir + "/art/art.json", catalog, error)) return false;
    const auto list = armatureList(catalog);
    const int cellW = 260, cellH = 300, poses = 4, columns = 2;
    // Rounds up so an odd count still gets its last row: 27 armatures in two columns take 14 rows.
    const int rows = static_cast<int>((list.size() + columns - 1) / columns);
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * poses * cellW / 2, rows * cellH);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.55, 0.75, 0.45);
    cairo_paint(cr);
    for (size_t i = 0; i < list.size(); ++i) {
        std::vector<OutputFile> files;
        if (!buildArmature(list[i], catalog, files, error)) return false;
        // The indexes follow the order in which buildArmature appends its files: skeleton, plist,
        // sheet.
        const auto doc = nlohmann::json::parse(std::string(files[0].bytes.begin(), files[0].bytes.end()));
        const auto frames = parsePlist(std::string(files[1].bytes.begin(), files[1].bytes.end()));
        cairo_surface_t* sheet = decodePng(files[2].bytes);
        if (!sheet) {
            error = "[ArmaturePreview] the parts sheet of " + list[i].name + " does not decode";
            return false;
        }
        const double ox = static_cast<double>(i % columns) * poses * cellW / 2,
                     oy = static_cast<double>(i / columns) * cellH;
        for (int p = 0; p < poses; ++p) {
            // A pose takes half a cell width, so the four centres lie at 65, 195, 325 and 455
            // pixels from the armature's left edge, with the feet 40 pixels above the cell's
            // bottom.
            const double baseX = ox + cellW / 4.0 + p * cellW / 2.0, baseY = oy + cellH - 40;
            cairo_save(cr);
            paint::groundShadow(cr, baseX, baseY, 40, 8);
            // The box the game hit-tests, in the skeleton's space.
            const auto& box = doc["boundingBox"];
            // Drawn before the y axis is flipped, so the top edge is worked out by hand: y = -5
            // and height 150 put it 145 pixels above the feet.
            cairo_rectangle(cr, baseX + box["x"].get<double>(),
                            baseY - box["y"].get<double>() - box["height"].get<double>(),
                            box["width"].get<double>(), box["height"].get<double>());
            cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_translate(cr, baseX, baseY);
            cairo_scale(cr, 1, -1);
            // Samples frames 0, 6, 12 and 18, where the body and limb keys of the walk sit; frame
            // 24 would repeat the first pose.
            drawArmature(cr, doc, sheet, frames, p * 6.0);
            cairo_restore(cr);
        }
        paint::text(cr, list[i].name, ox + poses * cellW / 4.0, oy + cellH - 16, 13, Rgba{1, 1, 1, 1},
                    Rgba{0, 0, 0, 0.8}, 2);
        cairo_surface_destroy(sheet);
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    // The result is kept so that the surface is released on success and on failure alike.
    const bool ok = writeFileIfChanged(outPng, encodePng(out));
    cairo_surface_destroy(out);
    if (!ok) error = "[ArmaturePreview] cannot write " + outPng;
    return ok;
}

}  // namespace respack
