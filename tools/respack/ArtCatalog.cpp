/*
 * Turns the JSON art recipes into an ArtCatalog that the drawing code can walk without touching
 * the recipe layout again. load reads the file and hands the document to parse, which sends the
 * frames of sheets and the stand-alone pictures alike through parseFrames. That step checks an
 * entry and expands a numbered series into one FrameSpec per picture. Failures come back as false
 * plus a message, and a catalog may then be partly filled, so callers must not use it.
 */
#include "respack/ArtCatalog.h"

#include <fstream>
#include <set>

namespace respack {

// Replaces the first "%d" and returns a pattern without one unchanged. With n = 3, "walk%d.png"
// becomes "walk3.png"; there is no zero padding.
std::string formatSeriesName(const std::string& pattern, int n) {
    const auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

namespace {
bool parseFrames(const nlohmann::json& list, std::vector<FrameSpec>& out, std::string& error) {
    if (!list.is_array()) {
        error = "\"frames\" must be an array";
        return false;
    }
    for (const auto& entry : list) {
        const std::string name = entry.value("name", "");
        // A missing size becomes a null value here, so the array test below rejects it with the
        // same message as a malformed one.
        const auto& size = entry.contains("size") ? entry["size"] : nlohmann::json();
        if (name.empty() || !size.is_array() || size.size() != 2 || !entry.contains("painter")) {
            error = "frame " + entry.dump() + " needs \"name\", \"size\": [w, h] and \"painter\"";
            return false;
        }
        FrameSpec base;
        base.width = size[0].get<int>();
        base.height = size[1].get<int>();
        base.painter = entry["painter"].get<std::string>();
        base.params = entry.value("params", nlohmann::json::object());
        if (base.width <= 0 || base.height <= 0 || base.width > 2048 || base.height > 2048) {
            error = "frame " + name + " has a size outside 1..2048";
            return false;
        }
        const bool series = name.find("%d") != std::string::npos;
        const int count = entry.value("count", 1);
        const int first = entry.value("first", 1);
        // A "%d" name and "count" must come together: a series without a count has no length, and
        // a plain name with one would yield several frames of the same name.
        if (series != entry.contains("count") || count < 1) {
            error = "frame " + name + ": a %d name needs a positive \"count\", a plain name none";
            return false;
        }
        for (int i = 0; i < count; ++i) {
            // With "walk%d.png", first 0 and count 3, the names are walk0.png to walk2.png, number
            // runs 0 to 2 and index 1 to 3.
            FrameSpec frame = base;
            frame.name = formatSeriesName(name, first + i);
            frame.index = i + 1;
            frame.count = count;
            frame.number = first + i;
            out.push_back(std::move(frame));
        }
    }
    return true;
}
}  // namespace

// Required keys are read with at() and get(), which throw when a key is absent or has the wrong
// type; the catch below turns that into an ordinary error message.
bool ArtCatalog::parse(const nlohmann::json& doc, ArtCatalog& out, std::string& error) {
    out = ArtCatalog{};
    try {
        out.zombies = doc.value("zombies", nlohmann::json::object());
        out.plants = doc.value("plants", nlohmann::json::object());
        std::set<std::string> names;
        for (const auto& s : doc.at("sheets")) {
            SheetSpec sheet;
            sheet.id = s.at("id").get<std::string>();
            sheet.plist = s.at("plist").get<std::string>();
            sheet.texture = s.at("texture").get<std::string>();
            sheet.sceneMask = s.at("mask").get<int>();
            if (!parseFrames(s.at("frames"), sheet.frames, error)) {
                error = "sheet " + sheet.id + ": " + error;
                return false;
            }
            for (const auto& f : sheet.frames) {
                // The set spans all sheets, so a clash between two sheets is caught as well as one
                // inside a sheet.
                if (!names.insert(f.name).second) {
                    error = "sprite frame " + f.name + " is listed twice; frame names are global";
                    return false;
                }
            }
            out.sheets.push_back(std::move(sheet));
        }
        for (const auto& p : doc.at("pictures")) {
            std::vector<FrameSpec> frames;
            // The picture is wrapped in a one-element array to reuse the frame checks. Success
            // guarantees at least one frame, which frames.front() below depends on.
            if (!parseFrames(nlohmann::json::array({p}), frames, error)) return false;
            const std::string format = p.value("format", "png");
            PictureFormat kind = PictureFormat::Png;
            if (format == "jpeg")
                kind = PictureFormat::Jpeg;
            else if (format == "rgb")
                kind = PictureFormat::PngRgb;
            else if (format != "png") {
                error = "picture " + frames.front().name + ": unknown format " + format;
                return false;
            }
            for (auto& f : frames) out.pictures.push_back({std::move(f), kind});
        }
    } catch (const nlohmann::json::exception& e) {
        error = std::string("malformed art recipes: ") + e.what();
        return false;
    }
    return true;
}

bool ArtCatalog::load(const std::string& path, ArtCatalog& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // The arguments turn off exceptions, so bad syntax gives a discarded value, and allow comments
    // in the recipe file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) {
        error = path + " is not valid JSON";
        return false;
    }
    return parse(doc, out, error);
}

// The pointers lead into this catalog's own vectors: they dangle once the catalog is destroyed or
// its sheets change.
std::vector<const FrameSpec*> ArtCatalog::allFrames() const {
    std::vector<const FrameSpec*> frames;
    for (const auto& s : sheets)
        for (const auto& f : s.frames) frames.push_back(&f);
    return frames;
}

}  // namespace respack
