#include "engine/draw/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/CreateHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SingletonScope.h"

namespace engine {
namespace {

constexpr const char* kModule = "LabelBMFont";

std::map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static ScopedSlot<std::unique_ptr<std::map<std::string, RefPtr<BMFontConfiguration>>>> slot;
    return slot.instance([] { return new std::map<std::string, RefPtr<BMFontConfiguration>>(); });
}

// "key=value key2="quoted value"" into a map; false on an unterminated quote.
bool fields(const std::string& line, std::size_t from, std::map<std::string, std::string>& out) {
    std::size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        const std::size_t eq = line.find('=', i);
        // Trailing text without '=' ends the scan and still counts as success.
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        std::size_t j = eq + 1;
        std::string value;
        // Quotes let a value hold spaces: `x=5 file="a b.png"` gives x as 5 and file as a b.png.
        if (j < line.size() && line[j] == '"') {
            const std::size_t close = line.find('"', j + 1);
            if (close == std::string::npos) return false;
            value = line.substr(j + 1, close - j - 1);
            j = close + 1;
        } else {
            // Stopping at '\r' keeps the carriage return of a Windows line ending out of the last
            // value.
            const std::size_t end = line.find_first_of(" \t\r", j);
            value = line.substr(j, end == std::string::npos ? std::string::npos : end - j);
            j = end == std::string::npos ? line.size() : end;
        }
        // When a key repeats, its last value wins.
        out[key] = value;
        i = j;
    }
    return true;
}

// Reads a whole decimal number. A missing key leaves `out` as the caller set it and fails only
// when required; a key that is present must parse even when optional.
bool integer(const std::map<std::string, std::string>& f, const char* key, int& out, bool required = true) {
    auto it = f.find(key);
    if (it == f.end()) return !required;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // Rejects an empty value and trailing characters, so "12px" fails instead of reading as 12.
    if (end == it->second.c_str() || *end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

std::string folderOf(const std::string& path) {
    // Keeps the slash so a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and
    // "a.fnt" gives an empty string.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    auto& configurations = cache();
    // The key is the name exactly as given, so two spellings of one path are cached separately.
    if (auto it = configurations.find(fntFile); it != configurations.end()) return it->second.get();
    const std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (text.empty()) {
        log(LogLevel::Warn, kModule, "cannot read bitmap font \"%s\": check the name and the search paths",
            fntFile.c_str());
        return nullptr;
    }
    BMFontConfiguration* configuration = createWithText(text, fntFile);
    if (configuration) configurations[fntFile] = configuration;
    return configuration;
}

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text, const std::string& origin) {
    return createWith<BMFontConfiguration>([&](BMFontConfiguration& configuration) {
        std::string error;
        if (configuration.parse(text, origin, error)) return true;
        log(LogLevel::Warn, kModule, "bitmap font \"%s\" is damaged: %s", origin.c_str(), error.c_str());
        return false;
    });
}

void BMFontConfiguration::purgeCache() {
    // Drops only the cache's references: a font still retained elsewhere lives on, and the next
    // create() loads a new copy.
    cache().clear();
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& origin, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool haveCommon = false;
    const std::string folder = folderOf(origin);
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::size_t space = line.find(' ');
        // Without a space the whole line is the tag. Tags not handled below, and blank lines, are
        // skipped without an error.
        const std::string tag = line.substr(0, space);
        std::map<std::string, std::string> f;
        if (space != std::string::npos && !fields(line, space + 1, f)) {
            error = "unterminated quote on line " + std::to_string(lineNumber);
            return false;
        }
        const std::string where = " on line " + std::to_string(lineNumber);
        if (tag == "info") {
            face_ = f.count("face") ? f["face"] : "";
            // A bad or missing size is tolerated and becomes 0, unlike the line height, which is
            // mandatory.
            if (!integer(f, "size", fontSize_, false)) fontSize_ = 0;
            // Some generators write the size as a negative number; only its magnitude is kept, so
            // -32 becomes 32.
            if (fontSize_ < 0) fontSize_ = -fontSize_;
        } else if (tag == "common") {
            if (!integer(f, "lineHeight", lineHeight_) || lineHeight_ <= 0) {
                error = "no valid lineHeight" + where;
                return false;
            }
            // The result is ignored on purpose of being optional: a missing or malformed base
            // leaves base_ unchanged.
            integer(f, "base", base_, false);
            haveCommon = true;
        } else if (tag == "page") {
            int id = 0;
            if (!integer(f, "id", id) || !f.count("file") || f["file"].empty()) {
                error = "page without id or file" + where;
                return false;
            }
            // Page names are relative to the .fnt file: "a_0.png" in "fonts/a.fnt" is stored as
            // "fonts/a_0.png".
            pages_[id] = folder + f["file"];
        } else if (tag == "char") {
            BMFontGlyph g;
            int id = 0;
            // The page may be left out and then keeps the glyph's default. Offsets and advance may
            // be negative; id, width and height may not.
            if (!integer(f, "id", id) || !integer(f, "x", g.x) || !integer(f, "y", g.y) ||
                !integer(f, "width", g.width) || !integer(f, "height", g.height) ||
                !integer(f, "xoffset", g.xOffset) || !integer(f, "yoffset", g.yOffset) ||
                !integer(f, "xadvance", g.xAdvance) || !integer(f, "page", g.page, false) || id < 0 ||
                g.width < 0 || g.height < 0) {
                error = "malformed char" + where;
                return false;
            }
            g.id = static_cast<std::uint32_t>(id);
            // A repeated id replaces the earlier glyph.
            glyphs_[g.id] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!integer(f, "first", first) || !integer(f, "second", second) ||
                !integer(f, "amount", amount)) {
                error = "malformed kerning" + where;
                return false;
            }
            // Packs the pair into one key, `first` in the upper 32 bits and `second` in the lower.
            // Going through uint32 first stops a negative value from spreading its sign bits over
            // the other half. kerning() must build its key the same way.
            kernings_[(static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
                      static_cast<std::uint32_t>(second)] = amount;
        }
    }
    // Checked after the last line, because the lines may come in any order.
    if (!haveCommon) {
        error = "no common line (is this an AngelCode text .fnt file?)";
        return false;
    }
    if (pages_.empty()) {
        error = "no page";
        return false;
    }
    if (glyphs_.empty()) {
        error = "no characters";
        return false;
    }
    // Waits until all pages are known, since a char line may precede its page line. After this,
    // each glyph's page has an entry in pages_.
    for (const auto& [id, g] : glyphs_)
        if (!pages_.count(g.page)) {
            error = "char " + std::to_string(id) + " is on missing page " + std::to_string(g.page);
            return false;
        }
    return true;
}

const BMFontGlyph* BMFontConfiguration::glyph(std::uint32_t id) const {
    // The result points into glyphs_, so it must not outlive this configuration.
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(std::uint32_t first, std::uint32_t second) const {
    auto it = kernings_.find((static_cast<std::uint64_t>(first) << 32) | second);
    // A pair without an entry needs no adjustment, hence 0.
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
