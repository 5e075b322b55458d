#include "respack/ArtJobs.h"

#include <cairo.h>

#include <sstream>

#include "respack/Painters.h"
#include "respack/PlistWriter.h"
#include "respack/SheetPacker.h"

namespace respack {

namespace {
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

bool buildSheet(const SheetSpec& sheet, const ArtCatalog& catalog, std::vector<OutputFile>& out,
                std::string& error) {
    std::vector<cairo_surface_t*> images;
    std::vector<PackedRect> rects;
    auto release = [&] {
        for (auto* s : images) cairo_surface_destroy(s);
    };
    for (const auto& frame : sheet.frames) {
        cairo_surface_t* s = renderFrame(frame, catalog, error);
        if (!s) {
            release();
            return false;
        }
        images.push_back(s);
        rects.push_back({0, 0, frame.width, frame.height});
    }
    int width = 0, height = 0;
    if (!SheetPacker().pack(rects, width, height)) {
        release();
        error = "the frames of sheet " + sheet.id +
                " do not fit in 2048 x 2048: split the sheet in assets/art/art.json";
        return false;
    }
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(texture);
    std::vector<PlistFrame> plistFrames;
    for (size_t i = 0; i < images.size(); ++i) {
        cairo_set_source_surface(cr, images[i], rects[i].x, rects[i].y);
        cairo_rectangle(cr, rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        cairo_fill(cr);
        plistFrames.push_back({sheet.frames[i].name, rects[i]});
    }
    cairo_destroy(cr);
    cairo_surface_flush(texture);
    out.push_back({sheet.texture, encodePng(texture)});
    cairo_surface_destroy(texture);
    release();
    const std::string plist = writeSheetPlist(plistFrames, baseName(sheet.texture), width, height);
    out.push_back({sheet.plist, Bytes(plist.begin(), plist.end())});
    return true;
}

bool buildPicture(const PictureSpec& picture, const ArtCatalog& catalog, std::vector<OutputFile>& out,
                  std::string& error) {
    cairo_surface_t* s = renderFrame(picture.frame, catalog, error);
    if (!s) return false;
    Bytes bytes;
    switch (picture.format) {
        case PictureFormat::Png:
            bytes = encodePng(s);
            break;
        case PictureFormat::PngRgb:
            bytes = encodePngRgb(s);
            break;
        case PictureFormat::Jpeg:
            bytes = encodeJpeg(s);
            break;
    }
    cairo_surface_destroy(s);
    out.push_back({picture.frame.name, std::move(bytes)});
    return true;
}

std::string writePlistResInfo(const ArtCatalog& catalog) {
    // One record per sheet; the loader takes the record's first six children by position.
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlistResInfo>\n";
    // Ids follow sheet order from 1, so inserting a sheet renumbers those after it.
    int id = 1;
    for (const auto& s : catalog.sheets) {
        o << "    <Res>\n"
          << "        <ResId>" << id++ << "</ResId>\n"
          << "        <SceneMask>" << s.sceneMask << "</SceneMask>\n"
          << "        <ResName>" << xmlEscape(s.id) << "</ResName>\n"
          << "        <ResType>1</ResType>\n"
          << "        <PlistFile>" << xmlEscape(s.plist) << "</PlistFile>\n"
          << "        <TextureFile>" << xmlEscape(s.texture) << "</TextureFile>\n"
          << "    </Res>\n";
    }
    o << "</PlistResInfo>\n";
    return o.str();
}

}  // namespace respack
