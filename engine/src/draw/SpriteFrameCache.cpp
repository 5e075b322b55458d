#include "engine/draw/SpriteFrameCache.h"

#include <cmath>
#include <vector>

#include <memory>
#include "PropertyList.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kModule = "SpriteFrameCache";

// One frame as read from the sheet, held back until the whole sheet has passed its checks. Its
// measures are divided by the content scale factor only when the SpriteFrame is made.
struct ParsedFrame {
    std::string name;
    Rect rect;  // pixels
    bool rotated = false;
    Vec2 offset;        // pixels
    Size originalSize;  // pixels
    std::vector<std::string> aliases;
};

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash stays on, so a file name can be appended directly: "ui/menu.plist" gives "ui/",
    // and a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    const auto dot = plist.find_last_of('.');
    const auto slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder, not to an extension: "v1.2/hero" becomes
    // "v1.2/hero.png", while "ui/hero.plist" becomes "ui/hero.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

// One frame of the "frames" dictionary; false with `error` when a required key is missing.
bool parseFrame(const std::string& name, const plist::Value& d, int format, ParsedFrame& out,
                std::string& error) {
    out.name = name;
    if (!d.isDict()) {
        error = "frame \"" + name + "\" is not a dictionary";
        return false;
    }
    // An empty value counts as a missing key. The error text is set here, but the caller has to
    // test for the empty string and return.
    auto need = [&](const char* key) -> std::string {
        const std::string v = d.string(key);
        if (v.empty()) error = "frame \"" + name + "\" has no " + key;
        return v;
    };
    // Format 0 keeps each number under its own key. All four are tested first, so that an absent
    // one is reported rather than read as a number.
    if (format == 0) {
        for (const char* key : {"x", "y", "width", "height"})
            if (!d.find(key)) {
                error = "frame \"" + name + "\" has no " + key;
                return false;
            }
        out.rect = Rect(static_cast<float>(d.number("x")), static_cast<float>(d.number("y")),
                        static_cast<float>(d.number("width")), static_cast<float>(d.number("height")));
        out.offset = Vec2(static_cast<float>(d.number("offsetX")), static_cast<float>(d.number("offsetY")));
        // The original size falls back to the frame's own size, and the sign of a stored value is
        // dropped.
        out.originalSize =
            Size(std::fabs(static_cast<float>(d.number("originalWidth", out.rect.size.width))),
                 std::fabs(static_cast<float>(d.number("originalHeight", out.rect.size.height))));
    } else if (format == 1 || format == 2) {
        const std::string frame = need("frame");
        if (frame.empty()) return false;
        auto rect = plist::parseRect(frame);
        auto offset = plist::parsePoint(d.string("offset", "{0,0}"));
        if (!rect || !offset) {
            error = "frame \"" + name + "\" has a malformed frame or offset";
            return false;
        }
        out.rect = *rect;
        out.offset = *offset;
        // Formats 1 and 2 share their keys, but the rotated flag counts in format 2 only.
        out.rotated = format == 2 && d.flag("rotated");
        auto source = plist::parseSize(d.string("sourceSize"));
        // A missing or unreadable source size means an untrimmed frame, so the frame's own size
        // stands in.
        out.originalSize = source ? *source : rect->size;
    } else if (format == 3) {
        const std::string textureRect = need("textureRect");
        if (textureRect.empty()) return false;
        auto rect = plist::parseRect(textureRect);
        auto offset = plist::parsePoint(d.string("spriteOffset", "{0,0}"));
        if (!rect || !offset) {
            error = "frame \"" + name + "\" has a malformed textureRect or spriteOffset";
            return false;
        }
        out.rect = *rect;
        // When spriteSize can be read it replaces the size from textureRect, while the origin
        // still comes from textureRect.
        if (auto spriteSize = plist::parseSize(d.string("spriteSize"))) out.rect.size = *spriteSize;
        out.offset = *offset;
        out.rotated = d.flag("textureRotated");
        auto source = plist::parseSize(d.string("spriteSourceSize"));
        out.originalSize = source ? *source : out.rect.size;
        if (const plist::Value* aliases = d.find("aliases");
            aliases && aliases->kind == plist::Value::Kind::Array)
            for (const auto& a : aliases->array)
                if (!a.text.empty()) out.aliases.push_back(a.text);
    } else {
        error = "unsupported sheet format " + std::to_string(format) + " (0 to 3 are read)";
        return false;
    }
    // This runs after all formats, because the bounds check later adds sizes to origins and a
    // negative size could slip through it.
    if (out.rect.size.width < 0 || out.rect.size.height < 0) {
        error = "frame \"" + name + "\" has a negative size";
        return false;
    }
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<SpriteFrameCache>> slot;
    return &slot.instance([] { return new SpriteFrameCache(); });
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadSheet(plist, "", nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // A null texture is refused here, because loadSheet takes null to mean that it should find the
    // texture itself.
    if (!texture) {
        log(LogLevel::Warn, kModule, "no texture given for \"%s\"", plist.c_str());
        return false;
    }
    return loadSheet(plist, "", texture);
}

bool SpriteFrameCache::loadSheet(const std::string& plistName, const std::string& textureFile,
                                 Texture2D* texture) {
    // Sheets are remembered by name alone. A second call for the same name succeeds at once,
    // without looking at the texture arguments.
    if (loadedSheets_.count(plistName)) return true;
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getFileData(plistName);
    if (bytes.empty()) {
        log(LogLevel::Warn, kModule, "cannot read sheet \"%s\": check the name and the search paths",
            plistName.c_str());
        return false;
    }
    std::string error;
    // This parse serves the dictionary check and the texture name in the metadata; the frames are
    // read from the same bytes in addSpriteFramesWithData.
    auto root = plist::parse(bytes, error);
    if (!root || !root->isDict()) {
        log(LogLevel::Warn, kModule, "\"%s\" is not a sprite sheet property list (%s)", plistName.c_str(),
            error.empty() ? "no dictionary" : error.c_str());
        return false;
    }
    if (!texture) {
        std::string file = textureFile;
        if (file.empty()) {
            const plist::Value* meta = root->find("metadata");
            // realTextureFileName is preferred over textureFileName.
            if (meta) file = meta->string("realTextureFileName", meta->string("textureFileName"));
            // A bare name from the metadata is looked for beside the sheet: "menu.png" in
            // "ui/menu.plist" becomes "ui/menu.png". A name that has a folder is used as it
            // stands, and so is a textureFile given by the caller.
            if (!file.empty() && file.find('/') == std::string::npos) file = folderOf(plistName) + file;
            if (file.empty()) file = withPngExtension(plistName);
        }
        texture = TextureCache::getInstance()->addImage(file);
        if (!texture) {
            log(LogLevel::Warn, kModule, "sheet \"%s\" needs texture \"%s\", which cannot be loaded",
                plistName.c_str(), file.c_str());
            return false;
        }
    }
    if (!addSpriteFramesWithData(bytes, texture, plistName)) return false;
    // The name is marked only after success, so a sheet that failed can be tried again.
    loadedSheets_.insert(plistName);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::vector<unsigned char>& bytes, Texture2D* texture,
                                               const std::string& origin) {
    std::string error;
    auto root = plist::parse(bytes, error);
    const plist::Value* framesDict = root ? root->find("frames") : nullptr;
    if (!root || !framesDict || !framesDict->isDict()) {
        log(LogLevel::Warn, kModule, "\"%s\" has no frames dictionary (%s)", origin.c_str(),
            error.empty() ? "missing \"frames\"" : error.c_str());
        return false;
    }
    if (!texture) {
        log(LogLevel::Warn, kModule, "no texture for the frames of \"%s\"", origin.c_str());
        return false;
    }
    // A sheet without metadata is read as format 0.
    int format = 0;
    if (const plist::Value* meta = root->find("metadata")) {
        // A number beyond int cannot be converted; it reads as an unsupported format instead.
        const double number = meta->number("format", 0);
        format = std::isfinite(number) && std::fabs(number) < 1e6 ? static_cast<int>(number) : -1;
    }

    // Frames are gathered here first, so an error in a later one can still return with the cache
    // untouched.
    std::vector<ParsedFrame> parsed;
    parsed.reserve(framesDict->dict.size());
    for (const auto& [name, d] : framesDict->dict) {
        ParsedFrame f;
        if (!parseFrame(name, d, format, f, error)) {
            log(LogLevel::Warn, kModule, "\"%s\" is damaged: %s; no frame of it was added", origin.c_str(),
                error.c_str());
            return false;
        }
        parsed.push_back(std::move(f));
    }

    // A frame reaching outside its texture would draw whatever the sampler gives beyond the edge.
    const float textureWidth = static_cast<float>(texture->getPixelsWide());
    const float textureHeight = static_cast<float>(texture->getPixelsHigh());
    for (const ParsedFrame& p : parsed) {
        // A turned frame takes up its height across and its width down. A 30 x 50 frame stored
        // turned at x 90 needs 90 + 50 = 140 pixels, so it fails in a texture 128 wide although 90
        // + 30 would fit.
        const float storedWidth = p.rotated ? p.rect.size.height : p.rect.size.width;
        const float storedHeight = p.rotated ? p.rect.size.width : p.rect.size.height;
        // The test asks for what must hold, so a coordinate or size that is not a number fails it
        // too and the sheet is rejected.
        if (p.rect.origin.x >= 0 && p.rect.origin.y >= 0 && p.rect.origin.x + storedWidth <= textureWidth &&
            p.rect.origin.y + storedHeight <= textureHeight)
            continue;
        log(LogLevel::Warn, kModule,
            "\"%s\" is damaged: frame \"%s\" (%g x %g at %g, %g as stored%s) lies outside its %d x %d "
            "texture; "
            "no frame of it was added",
            origin.c_str(), p.name.c_str(), storedWidth, storedHeight, p.rect.origin.x, p.rect.origin.y,
            p.rotated ? ", turned" : "", texture->getPixelsWide(), texture->getPixelsHigh());
        return false;
    }

    const float factor = Director::getInstance()->getContentScaleFactor();
    // A factor of zero or less counts as 1, which avoids dividing by zero. With a factor of 2, a
    // frame 64 pixels wide is stored as 32 points.
    const float f = factor > 0 ? factor : 1.0f;
    // Reached only once nothing can reject the sheet. Loading more data under the same origin adds
    // to the existing record.
    auto& sheetFrames = framesBySheet_[origin];
    for (const ParsedFrame& p : parsed) {
        const Rect rect(p.rect.origin.x / f, p.rect.origin.y / f, p.rect.size.width / f,
                        p.rect.size.height / f);
        RefPtr<SpriteFrame> frame(
            SpriteFrame::createWithTexture(texture, rect, p.rotated, p.offset / f, p.originalSize / f));
        if (!frame) continue;
        // A frame of the same name from an earlier sheet is replaced, so the last one loaded wins.
        frames_[p.name] = frame;
        sheetFrames.insert(p.name);
        // An alias stores the frame's name rather than the frame, so it follows a later
        // replacement under that name.
        for (const std::string& alias : p.aliases) aliases_[alias] = p.name;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame or an empty name is ignored. The frame is not recorded under a sheet, and an
    // existing one of that name is replaced.
    if (frame && !name.empty()) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second.get();
    // Aliases are followed one step only, and an alias whose frame has been removed gives null.
    // The returned pointer is borrowed from the cache.
    if (auto alias = aliases_.find(name); alias != aliases_.end())
        if (auto it = frames_.find(alias->second); it != frames_.end()) return it->second.get();
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (auto alias = aliases_.find(name); alias != aliases_.end()) {
        // Given an alias, this removes the frame behind it as well as the alias entry itself.
        frames_.erase(alias->second);
        aliases_.erase(alias);
        return;
    }
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesBySheet_.find(plist);
    if (it != framesBySheet_.end()) {
        // Removal goes by the recorded names, so the sheet need not be read again.
        for (const std::string& name : it->second) frames_.erase(name);
        framesBySheet_.erase(it);
    }
    // Clearing the mark lets the next request for this sheet load it afresh.
    loadedSheets_.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means that only the cache holds the frame. erase returns the following
    // iterator, which keeps the walk valid while entries go.
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    aliases_.clear();
    framesBySheet_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
