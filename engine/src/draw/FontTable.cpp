#include "engine/draw/FontTable.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <memory>
#include "TtfFontCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"

namespace engine {

FontTable* FontTable::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<FontTable>> slot;
    return &slot.instance([] { return new FontTable(); });
}

FontTable::FontTable() {
    reset();
}

void FontTable::reset() {
    // Replaces the whole map, so entries added by setFontFile() are lost too.
    files_ = {
        {"Font/HanYiYaYa.TTF", "Font/HanYiYaYa.TTF"},
        {"DFPBuDingW12-GB", "Font/DejaVuSans-Bold.ttf"},
        {"Heiti", "Font/DejaVuSans.ttf"},
        {"STHeitiK-Medium", "Font/DejaVuSans.ttf"},
        {"SimHei", "Font/DejaVuSans.ttf"},
        {"\xE9\xBB\x91\xE4\xBD\x93", "Font/DejaVuSans.ttf"},  // 黑体
        {"Helvetica", "Font/DejaVuSans.ttf"},
        {"Arial", "Font/DejaVuSans.ttf"},
        {"Marker Felt", "Font/DejaVuSans.ttf"},
        {"", "Font/DejaVuSans.ttf"},
    };
    warned_.clear();
    TtfFontCache::instance().clear();  // open faces may come from the old mapping
}

void FontTable::setFontFile(const std::string& fontName, const std::string& file) {
    files_[fontName] = file;
    // Lets a fallback under the new mapping be logged again.
    warned_.erase(fontName);
    TtfFontCache::instance().clear();
}

std::string FontTable::fileForFont(const std::string& fontName) const {
    auto it = files_.find(fontName);
    if (it != files_.end()) return it->second;
    return fontName;  // a file name given directly
}

std::string FontTable::systemFallbackFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// `chosen` may be null; otherwise it receives the path the bytes came from and is left untouched
// when nothing could be read, in which case the result is empty.
std::vector<unsigned char> FontTable::loadFontData(const std::string& fontName, std::string* chosen) {
    const std::string file = fileForFont(fontName);
    FileUtils* files = FileUtils::getInstance();
    if (!file.empty() && files->isFileExist(file)) {
        std::vector<unsigned char> bytes = files->getFileData(file);
        // A file that exists but yields no bytes also falls through to the system font.
        if (!bytes.empty()) {
            if (chosen) *chosen = file;
            return bytes;
        }
    }
    // Not a package file: read the system face directly (it is never scrambled).
    const std::string fallback = systemFallbackFile();
    // operator[] adds a missing name as false, so only the first miss for each name logs.
    if (!warned_[fontName]) {
        warned_[fontName] = true;
        log(LogLevel::Info, "FontTable", "font \"%s\" (file \"%s\") is not in the package: using %s",
            fontName.c_str(), file.c_str(), fallback.c_str());
    }
    std::ifstream in(fallback, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. If the file
    // cannot be opened, the iterators meet at once and the vector is empty.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        log(LogLevel::Error, "FontTable", "no font for \"%s\": install fonts-dejavu-core or ship %s",
            fontName.c_str(), file.c_str());
    else if (chosen)
        *chosen = fallback;
    return bytes;
}

}  // namespace engine
