#include "respack/IconExport.h"

#include <cairo-svg.h>
#include <cairo.h>

#include "respack/ArtCatalog.h"
#include "respack/Digest.h"
#include "respack/ImageCodec.h"
#include "respack/Painters.h"

namespace respack {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<Bytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The recipe's painter on `surface`, scaled from the recipe's size to `size`.
void paintScaled(cairo_surface_t* surface, Painter painter, const FrameSpec& frame, const ArtCatalog& catalog,
                 int size) {
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, static_cast<double>(size) / frame.width, static_cast<double>(size) / frame.height);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    painter(cr, frame, catalog);
    cairo_destroy(cr);
}

}  // namespace

bool writeIcon(const std::string& assetsDir, const std::string& picture, const std::string& out, int size,
               std::string& error) {
    ArtCatalog catalog;
    if (!ArtCatalog::load(assetsDir + "/art/art.json", catalog, error)) return false;
    const FrameSpec* frame = nullptr;
    for (const auto& p : catalog.pictures)
        if (p.frame.name == picture) frame = &p.frame;
    if (!frame) {
        error = "no picture \"" + picture + "\" in " + assetsDir + "/art/art.json";
        return false;
    }
    const auto painter = painters().find(frame->painter);
    if (painter == painters().end()) {
        error = picture + " names the unknown painter \"" + frame->painter + "\": fix assets/art/art.json";
        return false;
    }

    Bytes bytes;
    if (endsWith(out, ".svg")) {
        cairo_surface_t* svg = cairo_svg_surface_create_for_stream(appendBytes, &bytes, size, size);
        cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
        paintScaled(svg, painter->second, *frame, catalog, size);
        cairo_surface_finish(svg);
        const bool ok = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(svg);
        if (!ok) {
            error = "cannot draw " + picture + " as SVG";
            return false;
        }
    } else {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        paintScaled(image, painter->second, *frame, catalog, size);
        cairo_surface_flush(image);
        bytes = encodePng(image);
        cairo_surface_destroy(image);
    }
    if (!writeFileIfChanged(out, bytes)) {
        error = "cannot write " + out + ": check the folder exists and is writable";
        return false;
    }
    return true;
}

}  // namespace respack
