/*
 * Draws a labelled grid of catalog pictures into a single image. The filter first selects pointers
 * to frames inside the local catalog, sheet frames before stand-alone pictures. The number
 * selected fixes the grid's size, then each cell gets a checker, a label strip, the rendered
 * picture and two lines of text. A picture that fails to render does not stop the sheet.
 */
#include "respack/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "respack/ArtCatalog.h"
#include "respack/Digest.h"
#include "respack/ImageCodec.h"
#include "respack/Paint.h"
#include "respack/Painters.h"

namespace respack {

bool writeContactSheet(const std::string& assetsDir, const std::string& outPng, const std::string& filter,
                       std::string& error, int cell, int columns) {
    ArtCatalog catalog;
    if (!ArtCatalog::load(assetsDir + "/art/art.json", catalog, error)) return false;
    // "sheet:ID" picks the frames of one sheet, "pictures" the stand-alone pictures, anything else
    // the frames whose name contains it.
    std::vector<const FrameSpec*> frames;
    // rfind with start 0 is a prefix test: it matches only when the filter begins with "sheet:".
    // The six characters are then cut off to get the sheet id.
    const bool bySheet = filter.rfind("sheet:", 0) == 0, pictures = filter == "pictures";
    for (const auto& sheet : catalog.sheets)
        for (const auto& f : sheet.frames) {
            if (pictures) continue;
            if (bySheet ? sheet.id == filter.substr(6)
                        : (filter.empty() || f.name.find(filter) != std::string::npos))
                frames.push_back(&f);
        }
    for (const auto& p : catalog.pictures)
        if (pictures || (!bySheet && (filter.empty() || p.frame.name.find(filter) != std::string::npos)))
            frames.push_back(&p.frame);
    // Stopping here also avoids creating an image with no rows.
    if (frames.empty()) {
        error = "[ContactSheet] no frame matches \"" + filter + "\"";
        return false;
    }
    const int label = 26;
    // Rounds up, so a partly filled last row gets its space: 25 frames in 12 columns give (25 +
    // 11) / 12 = 3 rows. columns must be positive.
    const int rows = static_cast<int>((frames.size() + columns - 1) / columns);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    for (size_t i = 0; i < frames.size(); ++i) {
        // The frame index fills rows from left to right. With the default cell of 150, a row is
        // 176 pixels high, label included; frame 13 sits at column 1, row 1, so at (150, 176).
        const int cx = static_cast<int>(i % columns) * cell,
                  cy = static_cast<int>(i / columns) * (cell + label);
        // A checker shows transparency.
        for (int y = 0; y < cell; y += 10)
            for (int x = 0; x < cell; x += 10) {
                const bool dark = ((x + y) / 10) % 2;
                cairo_set_source_rgb(cr, dark ? 0.62 : 0.72, dark ? 0.66 : 0.76, dark ? 0.7 : 0.8);
                cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                cairo_fill(cr);
            }
        // Painted after the checker, so the strip covers checker squares that reach below the cell
        // when its size is no multiple of 10.
        cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
        cairo_rectangle(cr, cx, cy + cell, cell, label);
        cairo_fill(cr);
        std::string e;
        // The message in e is dropped on purpose of continuing: a failed frame shows as an empty
        // checker with its name and size.
        cairo_surface_t* img = renderFrame(*frames[i], catalog, e);
        if (img) {
            const double w = frames[i]->width, h = frames[i]->height;
            // Shrinks to fit with a 3 pixel margin and never enlarges. In a 150 cell, a 300 x 100
            // picture gets k = 144 / 300 = 0.48 and is drawn 144 x 48.
            const double k = std::min({1.0, (cell - 6) / w, (cell - 6) / h});
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * k) / 2, cy + (cell - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
        }
        std::string name = frames[i]->name;
        const auto slash = name.find_last_of('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        // A name over 26 characters keeps its first 25 plus "~", so the label holds at most 26.
        if (name.size() > 26) name = name.substr(0, 25) + "~";
        paint::text(cr, name, cx + cell / 2.0, cy + cell + 8, 9.5, Rgba{1, 1, 1, 1}, Rgba{}, 0, false);
        const std::string size = std::to_string(frames[i]->width) + "x" + std::to_string(frames[i]->height);
        paint::text(cr, size, cx + cell / 2.0, cy + cell + 19, 8.5, Rgba{0.7, 0.8, 1, 1}, Rgba{}, 0, false);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    const bool ok = writeFileIfChanged(outPng, encodePng(sheet));
    cairo_surface_destroy(sheet);
    if (!ok) error = "[ContactSheet] cannot write " + outPng;
    return ok;
}

}  // namespace respack
