#pragma once
// Textures by name. A texture loaded as "a/b/c.png" is found again by that name and by its bare
// file name "c.png" (the game looks pictures up both ways). Pictures are read through FileUtils,
// so package files pass the read filter.

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/draw/Texture2D.h"

namespace engine {

class Image;

class TextureCache {
public:
    static TextureCache* getInstance();

    /// The cached texture for `name` (full or bare name), else loads the file. Null, with one
    /// log line, when the file is missing or not a picture.
    Texture2D* addImage(const std::string& name);
    /// Caches a texture made from `image` under `key` (and its bare name); returns the texture
    /// already cached under `key` if there is one.
    Texture2D* addImage(const Image* image, const std::string& key);
    /// Caches `texture` under `key` (replacing what was there).
    void addTexture(Texture2D* texture, const std::string& key);
    /// The cached texture for `key` (full or bare name), or null; never loads.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return byName_.size(); }

    /// "c.png" for "a/b/c.png".
    static std::string bareName(const std::string& name);

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> byName_;
    std::map<std::string, Texture2D*> byBareName_;
};

}  // namespace engine
