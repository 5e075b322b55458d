#pragma once
// Open SDL_ttf fonts by font name and pixel size (private to the draw module). The font bytes
// stay alive as long as the font is open.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class TtfFontCache {
public:
    static TtfFontCache& instance();
    /// The open font, or null (logged) when the font cannot be read or is not a TrueType face.
    TTF_Font* font(const std::string& fontName, int pixelSize);
    void clear();
    ~TtfFontCache();

private:
    struct Entry {
        std::shared_ptr<std::vector<unsigned char>> bytes;
        TTF_Font* font = nullptr;
    };
    std::map<std::string, std::shared_ptr<std::vector<unsigned char>>> data_;
    std::map<std::pair<std::string, int>, Entry> fonts_;
};

}  // namespace engine
