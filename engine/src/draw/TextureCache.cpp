#include "engine/draw/TextureCache.h"

#include <vector>

#include <memory>
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<TextureCache>> slot;
    return &slot.instance([] { return new TextureCache(); });
}

TextureCache::~TextureCache() {
    {
        // The flag changes under the lock, so the loader can't miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(loaderMutex_);
        loaderStop_ = true;
    }
    loaderWake_.notify_all();
    // A std::thread that is still joinable when destroyed ends the program.
    if (loader_.joinable()) loader_.join();
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (Texture2D* cached = textureForKey(name)) {
        // The callback is deferred even for a cached texture, and this reference keeps the texture
        // alive until it runs.
        RefPtr<Texture2D> keep(cached);
        scheduler->performFunctionInMainThread([keep, callback] {
            if (callback) callback(keep.get());
        });
        return;
    }
    {
        std::lock_guard lock(loaderMutex_);
        loaderQueue_.push_back({name, std::move(callback)});
        ++pending_;
        // The thread starts with the first real load. Testing under the lock keeps two callers
        // from both starting one.
        if (!loader_.joinable()) loader_ = std::thread([this] { loaderLoop(); });
    }
    loaderWake_.notify_one();
}

std::size_t TextureCache::pendingAsyncLoads() const {
    std::lock_guard lock(loaderMutex_);
    return pending_;
}

void TextureCache::loaderLoop() {
    while (true) {
        AsyncLoad load;
        {
            std::unique_lock lock(loaderMutex_);
            loaderWake_.wait(lock, [this] { return loaderStop_ || !loaderQueue_.empty(); });
            // Stopping takes precedence over queued work: loads still waiting are dropped without
            // a callback.
            if (loaderStop_) return;
            load = std::move(loaderQueue_.front());
            loaderQueue_.pop_front();
        }
        // Decoding happens here; Ref objects are only made and handed out on the main thread.
        auto image = std::make_shared<Image>();
        std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(load.name);
        const bool decoded = !bytes.empty() && image->initWithImageData(bytes, load.name);
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [this, image, decoded, load = std::move(load)] {
                {
                    std::lock_guard lock(loaderMutex_);
                    // The count drops before the callback runs, so a callback that asks for
                    // pendingAsyncLoads no longer sees its own load.
                    --pending_;
                }
                // Looked up again because the texture may have been cached during decoding, for
                // instance when the same name was requested twice. The later result then shares
                // the first texture.
                Texture2D* texture = textureForKey(load.name);
                if (!texture && decoded) {
                    texture = fromDecodedFile(image.get(), load.name);
                    addTexture(texture, load.name);
                }
                if (!texture)
                    log(LogLevel::Warn, "TextureCache",
                        "cannot load texture \"%s\" in the background: check the file", load.name.c_str());
                // The callback also runs after a failure, with null.
                if (load.callback) load.callback(texture);
            });
    }
}

std::string TextureCache::bareName(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    if (auto it = byName_.find(key); it != byName_.end()) return it->second.get();
    // The second try ignores folders: asking for "ui/hero.png" finds a texture cached as
    // "hd/hero.png" when no exact name matches.
    if (auto it = byBareName_.find(bareName(key)); it != byBareName_.end()) return it->second;
    return nullptr;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        log(LogLevel::Warn, "TextureCache", "addImage was given an empty name");
        return nullptr;
    }
    if (Texture2D* cached = textureForKey(name)) return cached;
    RefPtr<Image> image(Image::createWithFile(name));
    if (!image) {
        log(LogLevel::Warn, "TextureCache", "cannot load texture \"%s\": check the file name and the picture",
            name.c_str());
        return nullptr;
    }
    Texture2D* texture = fromDecodedFile(image.get(), name);
    if (!texture) return nullptr;
    addTexture(texture, name);
    return texture;
}

Texture2D* TextureCache::fromDecodedFile(Image* image, const std::string& name) {
    Texture2D* texture = createWith<Texture2D>([&](Texture2D& t) {
        if (!t.initWithImagePixels(image)) return false;
        t.setSourceFile(name);
        return true;
    });
    if (texture)
        if (Renderer* renderer = Renderer::current()) renderer->uploadTexture(*texture);
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    // A key that is already cached wins, and the image passed in is not used.
    if (Texture2D* cached = textureForKey(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    addTexture(texture, key);
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    byName_[key] = texture;
    // When two paths end in the same file name, the one added last answers for the bare name.
    byBareName_[bareName(key)] = texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // The plain pointers go first, while the texture is still alive; erasing from byName_ may
    // release the last reference.
    for (auto it = byBareName_.begin(); it != byBareName_.end();)
        it = it->second == texture ? byBareName_.erase(it) : std::next(it);
    for (auto it = byName_.begin(); it != byName_.end();)
        it = it->second.get() == texture ? byName_.erase(it) : std::next(it);
}

void TextureCache::removeTextureForKey(const std::string& key) {
    removeTexture(textureForKey(key));
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    for (auto& [name, texture] : byName_) {
        unsigned holders = 1;  // the cache's own reference
        for (auto& [other, t] : byName_)
            if (t.get() == texture.get() && other != name) ++holders;
        // A texture cached under two names has two references from the cache. A count of 2 is then
        // unused, while 3 means that someone else holds it.
        if (texture->getReferenceCount() <= holders) unused.push_back(texture.get());
    }
    // Removal waits until the walk is over, since erasing would invalidate its iterators. A
    // texture listed once per name is harmless, as the second removal finds nothing.
    for (Texture2D* t : unused) removeTexture(t);
}

void TextureCache::forEachTexture(const std::function<void(Texture2D&)>& visit) const {
    const Texture2D* previous = nullptr;
    for (const auto& [name, texture] : byName_) {
        // A texture cached under several names is visited once (its names are mostly adjacent).
        if (texture.get() == previous) continue;
        previous = texture.get();
        // The visitor must not remove textures from the cache, because this loop still stands on
        // the entry.
        visit(*texture);
    }
}

void TextureCache::removeAllTextures() {
    byBareName_.clear();
    byName_.clear();
}

}  // namespace engine
