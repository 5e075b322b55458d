#include "TtfFontCache.h"

#include <memory>
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/FontTable.h"

namespace engine {

TtfFontCache& TtfFontCache::instance() {
    static engine::ScopedSlot<std::unique_ptr<TtfFontCache>> slot;
    return slot.instance([] { return new TtfFontCache(); });
}

TtfFontCache::~TtfFontCache() {
    clear();
}

void TtfFontCache::clear() {
    // Once SDL_ttf has shut down, its faces must not be closed any more.
    for (auto& [key, entry] : fonts_)
        if (entry.font && TTF_WasInit()) TTF_CloseFont(entry.font);
    fonts_.clear();
    // The bytes go last, after the faces that read from them are closed.
    data_.clear();
}

TTF_Font* TtfFontCache::font(const std::string& fontName, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const auto key = std::make_pair(fontName, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.font;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log(LogLevel::Error, "LabelTTF", "cannot start SDL_ttf (%s)", TTF_GetError());
        return nullptr;
    }
    // The font table's first use clears this cache, so reach it before holding anything of ours.
    FontTable* table = FontTable::getInstance();
    auto& bytes = data_[fontName];
    if (!bytes) {
        auto loaded = std::make_shared<std::vector<unsigned char>>(table->loadFontData(fontName));
        if (loaded->empty()) {
            data_.erase(fontName);
            return nullptr;
        }
        bytes = loaded;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_ttf close the stream itself, also when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        log(LogLevel::Error, "LabelTTF", "font \"%s\" is not a readable TrueType face (%s)", fontName.c_str(),
            TTF_GetError());
        data_.erase(fontName);
        return nullptr;
    }
    // The entry holds its own share of the bytes, so erasing the name from data_ later leaves open
    // faces readable.
    fonts_[key] = Entry{bytes, font};
    return font;
}

}  // namespace engine
