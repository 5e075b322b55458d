/*
 * Composes one 1024 x 768 still from freshly rendered catalog art and writes it as a PNG. The
 * layers go on from back to front: scene background, zombies with their shadows, then plant,
 * bullets and head-up pieces. place looks up, renders and paints a single named frame, whereas a
 * zombie's picture is taken from the files buildArmature produces. The flag ok carries the first
 * recorded failure forward, so later steps are skipped but the shared cleanup at the end still
 * runs.
 */
#include "respack/BattlePreview.h"

#include <cairo.h>

#include <map>

#include "respack/ArmatureBuilder.h"
#include "respack/ArtCatalog.h"
#include "respack/Digest.h"
#include "respack/ImageCodec.h"
#include "respack/Painters.h"

namespace respack {

namespace {
// Sheet frames are searched before stand-alone pictures, so a sheet frame wins if both have the
// name. The result points into the catalog and is valid as long as that is unchanged.
const FrameSpec* findFrame(const ArtCatalog& catalog, const std::string& name) {
    for (const auto* f : catalog.allFrames())
        if (f->name == name) return f;
    for (const auto& p : catalog.pictures)
        if (p.frame.name == name) return &p.frame;
    return nullptr;
}

// Draws a frame centred on (x, y) (cairo's top-left coordinates), optionally scaled and turned.
bool place(cairo_t* cr, const ArtCatalog& catalog, const std::string& name, double x, double y, double scale,
           double degrees, std::string& error) {
    const FrameSpec* f = findFrame(catalog, name);
    if (!f) {
        error = "[BattlePreview] no frame " + name;
        return false;
    }
    cairo_surface_t* s = renderFrame(*f, catalog, error);
    if (!s) return false;
    cairo_save(cr);
    // Cairo applies the last transform to the picture first: it is scaled, then turned, then
    // moved. Since the source is offset by half its size, scaling and turning happen about the
    // picture's centre, which lands on (x, y).
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, -f->width / 2.0, -f->height / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    return true;
}
}  // namespace

bool writeBattlePreview(const std::string& assetsDir, const std::string& outPng, int sceneId,
                        std::string& error) {
    ArtCatalog catalog;
    if (!ArtCatalog::load(assetsDir + "/art/art.json", catalog, error)) return false;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(out);
    bool ok = place(cr, catalog, "UIElement/SceneImage/SceneBackground_" + std::to_string(sceneId) + ".jpg",
                    512, 384, 1, 0, error);
    // Zombies on the birth rows (design y 150 to 470), drawn back to front, feet on their row.
    std::map<std::string, ArmatureSpec> armatures;
    // Keyed by figure name, so the walkers below can be looked up by the same string; at() throws
    // if a figure has no armature.
    for (const auto& a : armatureList(catalog)) armatures[a.figure] = a;
    struct Walker {
        const char* figure;
        double x, designY;
    };
    // The order matters because later figures cover earlier ones. designY falls from 470 to 170,
    // and a smaller value stands lower on the screen, nearer the viewer.
    const Walker walkers[] = {{"Normal", 860, 470}, {"Radio", 300, 470},      {"Clown", 620, 430},
                              {"Child", 160, 390},  {"Aunt", 760, 390},       {"Thief", 450, 350},
                              {"Giant", 250, 310},  {"SkateBoard", 900, 310}, {"Bird", 560, 300},
                              {"Apple", 120, 230},  {"Monkey", 700, 230},     {"Duck", 420, 170}};
    for (const auto& w : walkers) {
        if (!ok) break;
        std::vector<OutputFile> files;
        ok = buildArmature(armatures.at(w.figure), catalog, files, error);
        if (!ok) break;
        // The fourth output of buildArmature is used as the figure's PNG. Changing the order of
        // that function's outputs would break this index.
        cairo_surface_t* picture = decodePng(files[3].bytes);
        const double pw = cairo_image_surface_get_width(picture),
                     ph = cairo_image_surface_get_height(picture);
        // Design coordinates grow upwards and cairo's grow downwards, so the row is mirrored in
        // the 768 high picture: designY 470 gives 298, and 170 gives 598.
        const double footY = 768 - w.designY;
        // Shown at the size the walking armature has (the rise picture may be drawn larger).
        const double k = 1 / catalog.zombies[w.figure].value("risePictureScale", 1.0);
        place(cr, catalog, "shadow.png", w.x, footY, 1, 0, error);
        cairo_save(cr);
        // Centres the scaled picture on x and puts its bottom edge 4 pixels below the row.
        cairo_translate(cr, w.x - pw * k / 2, footY - ph * k + 4);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
    }
    // The plant, its bullets and a hit; a coin drop; the head-up pieces.
    ok = ok && place(cr, catalog, "UIElement/UIpng/WeaponBackground.png", 512, 712, 1, 0, error) &&
         place(cr, catalog, "xigua_wait1.png", 512, 680, 1, -12, error) &&
         place(cr, catalog, "xiguabullet2.png", 470, 520, 1, -12, error) &&
         place(cr, catalog, "xiguabullet4.png", 430, 400, 1, -12, error) &&
         place(cr, catalog, "xiguaHit.png", 640, 360, 1, 0, error) &&
         place(cr, catalog, "rotationgold1.png", 880, 260, 1, 0, error) &&
         place(cr, catalog, "rotationgold3.png", 905, 240, 1, 0, error) &&
         place(cr, catalog, "rotationgold5.png", 930, 265, 1, 0, error) &&
         place(cr, catalog, "Aim_1.png", 250, 430, 1, 0, error) &&
         place(cr, catalog, "CoinsAndCrystalsCountBox.png", 130, 30, 1, 0, error) &&
         place(cr, catalog, "UIElement/UIpng/Coins.png", 40, 30, 0.8, 0, error) &&
         place(cr, catalog, "CoinsAndCrystalsCountBox.png", 370, 30, 1, 0, error) &&
         place(cr, catalog, "UIElement/UIpng/Crystals.png", 280, 30, 0.8, 0, error) &&
         place(cr, catalog, "SkillBackground.png", 820, 724, 0.8, 0, error) &&
         place(cr, catalog, "SkillIcon.png", 700, 724, 0.8, 0, error) &&
         place(cr, catalog, "SkillIconBlue.png", 780, 724, 0.8, 0, error) &&
         place(cr, catalog, "SkillIconRed.png", 860, 724, 0.8, 0, error) &&
         place(cr, catalog, "zadan.png", 940, 724, 0.8, 0, error) &&
         place(cr, catalog, "AddWeaponType_Normal.png", 620, 730, 0.8, 0, error) &&
         place(cr, catalog, "ReduceWeaponType_Normal.png", 404, 730, 0.8, 0, error) &&
         place(cr, catalog, "MainSceneSettings.png", 985, 35, 0.8, 0, error);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    // The file is written only if ok still holds, so an incomplete composition recorded in ok does
    // not replace an earlier preview.
    if (ok && !writeFileIfChanged(outPng, encodePng(out))) {
        error = "[BattlePreview] cannot write " + outPng;
        ok = false;
    }
    cairo_surface_destroy(out);
    return ok;
}

}  // namespace respack
