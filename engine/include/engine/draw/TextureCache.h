#pragma once
// Textures by name. A texture loaded as "a/b/c.png" is found again by that name and by its bare
// file name "c.png" (the game looks pictures up both ways). Pictures are read through FileUtils,
// so package files pass the read filter.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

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
    /// Reads and decodes `name` on the loader thread, then (on the main thread, during a
    /// director frame) caches the texture and calls `callback` with it, or with null when the
    /// picture cannot be loaded. A cached texture is handed over at the next frame as well.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback);
    /// Pictures queued for the loader thread and not yet handed over.
    std::size_t pendingAsyncLoads() const;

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
    /// Calls `visit` once for every cached texture.
    void forEachTexture(const std::function<void(Texture2D&)>& visit) const;

    /// "c.png" for "a/b/c.png".
    static std::string bareName(const std::string& name);

    ~TextureCache();

private:
    TextureCache() = default;
    void loaderLoop();
    /// A texture taking over the pixels decoded from file `name`, which it reads again when a
    /// renderer needs them after letting them go.
    static Texture2D* fromDecodedFile(Image* image, const std::string& name);

    std::map<std::string, RefPtr<Texture2D>> byName_;
    std::map<std::string, Texture2D*> byBareName_;

    struct AsyncLoad {
        std::string name;
        std::function<void(Texture2D*)> callback;
    };
    mutable std::mutex loaderMutex_;
    std::condition_variable loaderWake_;
    std::deque<AsyncLoad> loaderQueue_;
    std::size_t pending_ = 0;
    bool loaderStop_ = false;
    std::thread loader_;
};

}  // namespace engine
