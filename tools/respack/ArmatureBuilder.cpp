#include "respack/ArmatureBuilder.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "respack/ImageCodec.h"
#include "respack/Paint.h"
#include "respack/PlistWriter.h"
#include "respack/SheetPacker.h"
#include "respack/ZombieFigure.h"

namespace respack {

namespace {
using Part = ZombieFigure::Part;

// Ties a drawable part to its bone name and its draw order; a higher z is painted later, so it
// lies in front.
struct PartInfo {
    Part part;
    const char* bone;
    int z;
};

// The body is third here, so its pivot has to be worked out before the loop over this table
// starts: the back arm and back leg already need it.
const PartInfo kParts[] = {
    {Part::BackArm, "armBack", 0},   {Part::BackLeg, "legBack", 1}, {Part::Body, "body", 2},
    {Part::FrontLeg, "legFront", 3}, {Part::Head, "head", 4},       {Part::FrontArm, "armFront", 5},
    {Part::Prop, "prop", 6},
};

// A picture of something drawn in figure units, with the unit point (0, 0) at pixel (ox, oy).
struct Render {
    // Whoever receives a Render has to destroy this surface; crop copies from it and leaves it
    // alive.
    cairo_surface_t* surface = nullptr;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // tight box of the opaque pixels
    double ox = 0, oy = 0;
};

// Draws on a canvas sized from the figure's bounds, the same for a single part as for the whole
// figure, so renders made with equal k and mirror share one pixel origin. The returned box has x1
// below x0 when nothing visible was drawn, which callers test as x1 < 0.
template <typename Draw>
Render renderUnits(const ZombieFigure& figure, double k, bool mirror, Draw draw) {
    double bx, by, bw, bh;
    figure.bounds(bx, by, bw, bh);
    // Room in pixels for strokes that reach past the bounds; anything outside the canvas would be
    // cut off.
    const double margin = 24;
    const int w = static_cast<int>(std::ceil(bw * k + 2 * margin)),
              h = static_cast<int>(std::ceil(bh * k + 2 * margin));
    Render r;
    r.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Puts the left bound at pixel 24: with bx = -50 and k = 1.3 the origin lands at 24 + 65 = 89.
    r.ox = margin - bx * k;
    r.oy = margin - by * k;
    // Mirroring turns pixel p into w - p, so the origin moves to the other side and the negative x
    // scale below draws leftwards from it.
    if (mirror) r.ox = w - r.ox;
    cairo_t* cr = cairo_create(r.surface);
    cairo_translate(cr, r.ox, r.oy);
    cairo_scale(cr, mirror ? -k : k, k);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(r.surface);
    // Tight box of what was drawn.
    const unsigned char* data = cairo_image_surface_get_data(r.surface);
    const int stride = cairo_image_surface_get_stride(r.surface);
    // Starts with an inverted box, so the first opaque pixel sets all four edges and an empty
    // drawing stays recognisable.
    r.x0 = w;
    r.y0 = h;
    r.x1 = -1;
    r.y1 = -1;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed 4 * w, so the row offset is added before the cast
        // to pixels. In ARGB32 the top byte of a pixel is its alpha; values up to 8 count as
        // empty, which keeps faint antialiasing from widening the box.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) > 8) {
                r.x0 = std::min(r.x0, x);
                r.x1 = std::max(r.x1, x);
                r.y0 = std::min(r.y0, y);
                r.y1 = std::max(r.y1, y);
            }
    }
    return r;
}

// Copies the tight box (plus one pixel) out of a render.
cairo_surface_t* crop(const Render& r, int& x, int& y, int& w, int& h) {
    const int sw = cairo_image_surface_get_width(r.surface), sh = cairo_image_surface_get_height(r.surface);
    x = std::max(0, r.x0 - 1);
    y = std::max(0, r.y0 - 1);
    // x1 is inclusive, hence + 2 for an exclusive end with one spare pixel: x0 = 10 and x1 = 19
    // give x = 9 and w = 12. The spare pixel keeps soft edges and is dropped at the canvas border.
    w = std::min(sw, r.x1 + 2) - x;
    h = std::min(sh, r.y1 + 2) - y;
    // An empty render gives sizes below one, which the clamp turns into a 1 x 1 picture. The
    // caller owns the result.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, r.surface, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return out;
}

// Builds one keyframe with its values rounded to hundredths, so 1.23456 is stored as 1.23 and the
// JSON stays short.
nlohmann::json key(int frame, std::initializer_list<std::pair<const char*, double>> values) {
    nlohmann::json k = {{"frame", frame}};
    for (const auto& [name, v] : values) k[name] = std::round(v * 100) / 100;
    return k;
}
}  // namespace

// Name, folder and figure key can't be derived from one another: "vampire" lives in Xixuegui_Walk
// and is drawn from "XiXueGui". The figure key must match the catalog exactly, capitals included,
// or buildArmature fails.
std::vector<ArmatureSpec> armatureList(const ArtCatalog&) {
    return {
        {"NewAnimation", "ZombieWalk/Normal_Walk", "Normal"},
        {"BigGuy_Walk", "ZombieWalk/BigGuy_Walk", "BigGuy"},
        {"Cooker_Walk", "ZombieWalk/Cooker_Walk", "Cooker"},
        {"Aunt_Walk", "ZombieWalk/Aunt_Walk", "Aunt"},
        {"SkateBoard_Walk", "ZombieWalk/SkateBoard_Walk", "SkateBoard"},
        {"MeiMei_Walk", "ZombieWalk/MeiMei_Walk", "MeiMei"},
        {"LuFei_Walk", "ZombieWalk/LuFei_Walk", "LuFei"},
        {"Clown_Walk", "ZombieWalk/Clown_Walk", "Clown"},
        {"Child_Walk", "ZombieWalk/Child_Walk", "Child"},
        {"Duck_Walk", "ZombieWalk/Duck_Walk", "Duck"},
        {"Thief_Walk", "ZombieWalk/Thief_Walk", "Thief"},
        {"BIRD_Walk", "ZombieWalk/Bird_Walk", "Bird"},
        {"Car_Walk", "ZombieWalk/Car_Walk", "Car"},
        {"Vendor_Walk", "ZombieWalk/Vendor_Walk", "Vendor"},
        {"Radio_Walk", "ZombieWalk/Radio_Walk", "Radio"},
        {"SunFlower_Walk", "ZombieWalk/SunFlower_Walk", "SunFlower"},
        {"Apple_Walk", "ZombieWalk/Apple_Walk", "Apple"},
        {"Giant_Walk_cp", "ZombieWalk/Giant_Walk_cp", "Giant"},
        {"Dalishen_Walk", "ZombieWalk/Dalishen_Walk", "DaLiShen"},
        {"Guli_Walk", "ZombieWalk/Guli_Walk", "GuLi"},
        {"Huitailang_Walk", "ZombieWalk/Huitailang_Walk", "HuiTaiLang"},
        {"Vantrel_Walk", "ZombieWalk/Vantrel_Walk", "VanTrel"},
        {"Monkey_Walk", "ZombieWalk/Monkey_Walk", "Monkey"},
        {"Nangua_Walk", "ZombieWalk/Nangua_Walk", "NanGua"},
        {"Wulian_walk", "ZombieWalk/Wulian_walk", "WuLian"},
        {"Xueguai_Walk", "ZombieWalk/Xueguai_Walk", "XueGuai"},
        {"vampire", "ZombieWalk/Xixuegui_Walk", "XiXueGui"},
    };
}

bool buildArmature(const ArmatureSpec& armature, const ArtCatalog& catalog, std::vector<OutputFile>& out,
                   std::string& error) {
    if (!catalog.zombies.contains(armature.figure)) {
        error = "[ArmatureBuilder] no figure \"" + armature.figure + "\" in assets/art/art.json for " +
                armature.name;
        return false;
    }
    const nlohmann::json& d = catalog.zombies[armature.figure];
    const ZombieFigure figure(d);
    const double k = 1.3 * figure.scale();             // pixels per unit
    const bool mirror = d.value("facesRight", false);  // the art faces right
    const double sx = mirror ? -1 : 1;
    const std::string prop = d.value("prop", std::string(""));
    const bool propBehind = prop == "sack" || prop == "cart";

    // The whole figure: the bounding box, and the rise picture. The game shows some rise pictures
    // scaled (the aunt at 0.7, the cooker at 0.8, the clown at 1.1); "risePictureScale" draws those
    // larger or smaller by the inverse, so the picture meets the armature at the same size.
    Render whole = renderUnits(figure, k, mirror, [&](cairo_t* cr) { figure.draw(cr, 0); });
    int wx, wy, ww, wh;
    cairo_surface_t* boxPicture = crop(whole, wx, wy, ww, wh);
    cairo_surface_destroy(boxPicture);
    const double riseScale = d.value("risePictureScale", 1.0);
    Render rise = renderUnits(figure, k * riseScale, mirror, [&](cairo_t* cr) { figure.draw(cr, 0); });
    int rx, ry, rw, rh;
    cairo_surface_t* wholePicture = crop(rise, rx, ry, rw, rh);
    cairo_surface_destroy(rise.surface);
    // Skeleton space: origin between the feet (unit point (0, 100)), y up.
    auto toSkeleton = [&](double ux, double uy, double& X, double& Y) {
        X = sx * ux * k;
        Y = (100 - uy) * k;
    };
    const double boxX = wx - whole.ox, boxBottom = wy + wh - whole.oy;
    nlohmann::json box = {
        {"x", std::round(boxX)}, {"y", std::round(100 * k - boxBottom)}, {"width", ww}, {"height", wh}};

    std::vector<cairo_surface_t*> images;
    std::vector<PackedRect> rects;
    std::vector<std::string> frameNames;
    nlohmann::json bones = nlohmann::json::array();
    double bodyX = 0, bodyY = 0;
    {
        double px, py;
        figure.pivot(Part::Body, px, py);
        toSkeleton(px, py, bodyX, bodyY);
    }
    for (const auto& info : kParts) {
        if (!figure.hasPart(info.part)) continue;
        Render r = renderUnits(figure, k, mirror, [&](cairo_t* cr) { figure.drawPart(cr, info.part, 0); });
        if (r.x1 < 0) {
            cairo_surface_destroy(r.surface);
            continue;
        }
        int cx, cy, cw, ch;
        cairo_surface_t* img = crop(r, cx, cy, cw, ch);
        double ux, uy;
        figure.pivot(info.part, ux, uy);
        const double pixX = r.ox + sx * ux * k, pixY = r.oy + uy * k;  // pivot in render pixels
        double X, Y;
        toSkeleton(ux, uy, X, Y);
        const std::string frame = armature.name + "_" + info.bone + ".png";
        nlohmann::json bone = {{"name", info.bone},
                               {"parent", info.part == Part::Body ? "" : "body"},
                               {"z", info.part == Part::Prop && propBehind ? -1 : info.z},
                               {"x", std::round((info.part == Part::Body ? X : X - bodyX) * 100) / 100},
                               {"y", std::round((info.part == Part::Body ? Y : Y - bodyY) * 100) / 100},
                               {"displays",
                                {{{"frame", frame},
                                  {"pivotX", std::round((pixX - cx) / cw * 1000) / 1000},
                                  {"pivotY", std::round((1 - (pixY - cy) / ch) * 1000) / 1000}}}}};
        // The body is the root: parts hang from it.
        if (info.part == Part::Body)
            bones.insert(bones.begin(), bone);
        else
            bones.push_back(bone);
        images.push_back(img);
        rects.push_back({0, 0, cw, ch});
        frameNames.push_back(frame);
        cairo_surface_destroy(r.surface);
    }
    cairo_surface_destroy(whole.surface);

    int sheetW = 0, sheetH = 0;
    if (!SheetPacker(2048, 2).pack(rects, sheetW, sheetH)) {
        for (auto* s : images) cairo_surface_destroy(s);
        cairo_surface_destroy(wholePicture);
        error = "[ArmatureBuilder] the parts of " + armature.name + " do not fit one sheet: lower its scale";
        return false;
    }
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    std::vector<PlistFrame> plistFrames;
    for (size_t i = 0; i < images.size(); ++i) {
        cairo_set_source_surface(cr, images[i], rects[i].x, rects[i].y);
        cairo_paint(cr);
        plistFrames.push_back({frameNames[i], rects[i]});
        cairo_surface_destroy(images[i]);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);

    // The walk: legs swing, arms sway, the body bobs, the head nods; a car rocks, a bird hovers.
    const double swing = d.value("stride", 22.0), lift = 2.2 * k / 1.3;
    nlohmann::json tracks = nlohmann::json::array();
    auto boneExists = [&](const char* name) {
        for (const auto& b : bones)
            if (b["name"] == name) return true;
        return false;
    };
    const double by = bones[0]["y"].get<double>();
    const double bx = bones[0]["x"].get<double>();
    if (figure.shape() == "car") {
        tracks.push_back(
            {{"bone", "body"},
             {"frames",
              {key(0, {{"y", by}, {"rotation", 0}}), key(6, {{"y", by + lift}, {"rotation", -2 * sx}}),
               key(12, {{"y", by}, {"rotation", 0}}), key(18, {{"y", by + lift}, {"rotation", 2 * sx}}),
               key(24, {{"y", by}, {"rotation", 0}})}}});
    } else if (figure.shape() == "bird") {
        tracks.push_back(
            {{"bone", "body"},
             {"frames",
              {key(0, {{"y", by}, {"scaleY", 1}}), key(6, {{"y", by + 4 * lift}, {"scaleY", 0.94}}),
               key(12, {{"y", by + 6 * lift}, {"scaleY", 1}}),
               key(18, {{"y", by + 3 * lift}, {"scaleY", 1.04}}), key(24, {{"y", by}, {"scaleY", 1}})}}});
    } else {
        tracks.push_back({{"bone", "body"},
                          {"frames",
                           {key(0, {{"x", bx}, {"y", by}}), key(6, {{"x", bx}, {"y", by + lift}}),
                            key(12, {{"x", bx}, {"y", by}}), key(18, {{"x", bx}, {"y", by + lift}}),
                            key(24, {{"x", bx}, {"y", by}})}}});
        for (const auto& [bone, sign] : {std::pair{"legFront", 1.0}, std::pair{"legBack", -1.0}}) {
            if (!boneExists(bone)) continue;
            const double a = swing * sign * sx;
            tracks.push_back(
                {{"bone", bone},
                 {"frames",
                  {key(0, {{"rotation", 0}}), key(6, {{"rotation", a}}), key(12, {{"rotation", 0}}),
                   key(18, {{"rotation", -a}}), key(24, {{"rotation", 0}})}}});
        }
        for (const auto& [bone, sign] : {std::pair{"armFront", 1.0}, std::pair{"armBack", -1.0}}) {
            if (!boneExists(bone)) continue;
            const double a = 7 * sign * sx;
            tracks.push_back(
                {{"bone", bone},
                 {"frames",
                  {key(0, {{"rotation", 0}}), key(6, {{"rotation", -a}}), key(12, {{"rotation", 0}}),
                   key(18, {{"rotation", a}}), key(24, {{"rotation", 0}})}}});
        }
    }
    if (boneExists("head")) {
        nlohmann::json headFrames = nlohmann::json::array();
        for (const auto& b : bones)
            if (b["name"] == "head")
                headFrames = {key(0, {{"rotation", 0}, {"y", b["y"].get<double>()}}),
                              key(12, {{"rotation", -5 * sx}, {"y", b["y"].get<double>() - 1}}),
                              key(24, {{"rotation", 0}, {"y", b["y"].get<double>()}})};
        tracks.push_back({{"bone", "head"}, {"frames", headFrames}});
    }
    const nlohmann::json doc = {
        {"format", "zombies-armature"},
        {"version", 1},
        {"generator", "respack"},
        {"name", armature.name},
        {"textures", {{{"plist", armature.name + "0.plist"}, {"image", armature.name + "0.png"}}}},
        {"boundingBox", box},
        {"bones", bones},
        {"animations",
         {{{"name", "walk"}, {"frameRate", 24}, {"duration", 24}, {"loop", true}, {"tracks", tracks}}}},
    };
    const std::string json = doc.dump(1);
    const std::string plist = writeSheetPlist(plistFrames, armature.name + "0.png", sheetW, sheetH);
    out.push_back({armature.folder + "/" + armature.name + ".ExportJson", Bytes(json.begin(), json.end())});
    out.push_back({armature.folder + "/" + armature.name + "0.plist", Bytes(plist.begin(), plist.end())});
    out.push_back({armature.folder + "/" + armature.name + "0.png", encodePng(sheet)});
    out.push_back({armature.folder + "/" + armature.name + ".png", encodePng(wholePicture)});
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(wholePicture);
    return true;
}

}  // namespace respack
