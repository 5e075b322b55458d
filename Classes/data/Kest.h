#pragma once

#include <string>

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

// The process-wide holder of the resource key. Until a key is set every file is read as it is.
// The launch code calls installResourceFilter() once, on the main thread, before any file is read;
// afterwards the key is only read (also from the engine's texture-loader thread), so no lock is needed.
class Kest {
public:
    enum KeyMode { kHexKey = 0, kCharKey = 1, kNoKey = 2 };

    static Kest* getInstance();
    /// Back to no key, as at first use.
    void reset() { *this = Kest(); }

    // The key becomes the lowercase hex text of `key` ("%x": 0x1a2b gives "1a2b", 0 gives "0").
    void setHexKey(int key);
    // The key becomes a copy of `key`; the hex text resets to "0". A null key clears the key.
    void setCharKey(const char* key);
    // The key in use, or null when none was set.
    const char* getEncryptKey() const;
    int getKeyMode() const { return keyMode_; }

    // Sets the build's resource key and installs the descrambler as the engine's read filter, so every
    // packaged file (textures, plists, fonts, tables, XML) arrives plain; the writable folder stays raw.
    static void installResourceFilter();

    // Resolves `name` through the engine's search paths and returns the file descrambled in a new
    // buffer (delete[]) with its length in `size`. Null, size untouched, when no key is set or the file
    // cannot be read.
    unsigned char* getEncryptFileData(const char* name, unsigned long& size) const;
    // The file descrambled and decoded as a PNG; null when there is no data or it does not decode.
    engine::Image* getEncryptImage(const char* name) const;
    // The texture cached under the part of `name` after its last '/', loading and caching it on first
    // use. Null when no key is set or the file does not decode.
    engine::Texture2D* getEncryptTexture(const char* name) const;
    // A new buffer (delete[]) with `data` scrambled by the current key; null when no key is set.
    unsigned char* EncryptData(const unsigned char* data, unsigned long size) const;

    // The part of a path after its last '/', the whole name when it has none.
    static std::string bareName(const std::string& name);

private:
    Kest() = default;

    int keyMode_ = kNoKey;
    char hexKeyText_[10] = {'0', '\0'};
    std::string charKey_;
    const char* key_ = nullptr;
};
