/*
 * Looks up a frame's painter by name and runs it on a fresh surface. The table is built once, on
 * first use, by the registration calls; renderFrame then reads it and hands the finished surface
 * to the caller. The param overloads let painters read optional recipe settings without checking
 * them first.
 */
#include "respack/Painters.h"

namespace respack {

const PainterTable& painters() {
    static const PainterTable table = [] {
        PainterTable t;
        registerUiPainters(t);
        registerNumberPainters(t);
        registerZombiePainters(t);
        registerPlantPainters(t);
        registerEffectPainters(t);
        registerScenePainters(t);
        return t;
    }();
    return table;
}

cairo_surface_t* renderFrame(const FrameSpec& frame, const ArtCatalog& catalog, std::string& error) {
    const auto it = painters().find(frame.painter);
    // The lookup comes before any cairo object exists, so this early return has nothing to
    // release.
    if (it == painters().end()) {
        error = "[Painters] " + frame.name + " names the unknown painter \"" + frame.painter +
                "\": fix assets/art/art.json";
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
    cairo_t* cr = cairo_create(surface);
    // Round joins and caps are the starting state for each painter; one that wants sharp corners
    // must set them itself.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    it->second(cr, frame, catalog);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

double param(const FrameSpec& f, const char* key, double fallback) {
    // A missing key and a value of the wrong type both give the fallback, silently: "3" in quotes
    // is not read as 3.
    if (f.params.is_object() && f.params.contains(key) && f.params[key].is_number())
        return f.params[key].get<double>();
    return fallback;
}

std::string param(const FrameSpec& f, const char* key, const char* fallback) {
    if (f.params.is_object() && f.params.contains(key) && f.params[key].is_string())
        return f.params[key].get<std::string>();
    return fallback;
}

}  // namespace respack
