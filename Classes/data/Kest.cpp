#include "data/Kest.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ZombiesConfig.h"
#include "data/unEncrypt.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextureCache.h"

Kest* Kest::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<Kest>> slot;
    return &slot.instance([] { return new Kest(); });
}

void Kest::setHexKey(int key) {
    // The cast gives negative keys their 32-bit pattern: -1 becomes "ffffffff", whose eight digits
    // and terminator fit the ten bytes.
    std::snprintf(hexKeyText_, sizeof(hexKeyText_), "%x", static_cast<unsigned int>(key));
    key_ = hexKeyText_;
    keyMode_ = kHexKey;
}

void Kest::setCharKey(const char* key) {
    std::snprintf(hexKeyText_, sizeof(hexKeyText_), "0");
    if (key == nullptr) {
        charKey_.clear();
        key_ = nullptr;
        keyMode_ = kNoKey;
        return;
    }
    // Kept as a copy so that a caller's temporary cannot leave a dangling key behind.
    charKey_ = key;
    // The pointer is taken after the assignment, since assigning can move the string's storage.
    key_ = charKey_.c_str();
    keyMode_ = kCharKey;
}

const char* Kest::getEncryptKey() const {
    return (keyMode_ == kHexKey || keyMode_ == kCharKey) ? key_ : nullptr;
}

// Works on a copy, so the caller's data stays unchanged. An empty key is refused like a missing
// one, and size 0 still yields a one-byte buffer, so null always means refusal.
unsigned char* Kest::EncryptData(const unsigned char* data, unsigned long size) const {
    const char* key = getEncryptKey();
    if (key == nullptr || key[0] == '\0') return nullptr;
    if (data == nullptr && size > 0) return nullptr;
    unsigned char* out = new unsigned char[size > 0 ? size : 1];
    if (size > 0) std::memcpy(out, data, size);
    unEncrypt(out, size, key);
    return out;
}

std::string Kest::bareName(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void Kest::installResourceFilter() {
    Kest* kest = getInstance();
    kest->setCharKey(zombies::config::kResourceKey);
    // FileUtils applies the filter to package files only; the writable folder is read as stored.
    engine::FileUtils::getInstance()->setReadFilter(
        [kest](std::vector<unsigned char>& bytes, const std::string&) {
            // The key is fetched on each read, so a key set later applies to files read from then
            // on.
            unEncrypt(bytes, kest->getEncryptKey());
        });
}

unsigned char* Kest::getEncryptFileData(const char* name, unsigned long& size) const {
    const char* key = getEncryptKey();
    if (key == nullptr || name == nullptr) return nullptr;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    return unEncrypt(path.c_str(), size, key);
}

engine::Image* Kest::getEncryptImage(const char* name) const {
    unsigned long size = 0;
    // The buffer comes from new[], so the array form of unique_ptr is needed to free it on each
    // return. The image receives its own copy of the bytes.
    std::unique_ptr<unsigned char[]> data(getEncryptFileData(name, size));
    if (!data) return nullptr;
    return engine::Image::createWithImageData(std::vector<unsigned char>(data.get(), data.get() + size),
                                              name);
}

engine::Texture2D* Kest::getEncryptTexture(const char* name) const {
    if (getEncryptKey() == nullptr || name == nullptr) return nullptr;
    // Directories are dropped from the cache key, so "a/x.png" and "b/x.png" share the entry
    // "x.png" and whichever was cached first answers for both.
    const std::string key = bareName(name);
    engine::log(engine::LogLevel::Debug, "Kest", "getEnctypt Texture : %s", key.c_str());
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (engine::Texture2D* cached = cache->textureForKey(key)) return cached;
    engine::Image* image = getEncryptImage(name);
    if (image == nullptr) return nullptr;
    return cache->addImage(image, key);
}
