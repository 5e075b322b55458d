#pragma once
// Sprite frames by name, loaded from sprite sheets in the TexturePacker property-list
// layout (formats 0 to 3: frame / textureRect, offset / spriteOffset, rotated / textureRotated,
// sourceSize / spriteSourceSize, sourceColorRect, aliases). Rectangles in the file are in texture
// pixels; frames hold them in points (pixels / content scale factor).
//
// A sheet is read whole before any of its frames is added: a damaged file adds nothing.

#include <map>
#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/draw/SpriteFrame.h"

namespace engine {

class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Loads the sheet `plist`; its texture is the metadata's textureFileName (next to the plist),
    /// else the plist's name with ".png". Loading a sheet again does nothing. False, with one log
    /// line, when the plist or its texture is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The same with the texture file named by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Parses sheet bytes already in memory against `texture`; `origin` names them in log lines.
    bool addSpriteFramesWithData(const std::vector<unsigned char>& bytes, Texture2D* texture,
                                 const std::string& origin);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame `name` (or the frame an alias names), or null.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    SpriteFrame* getSpriteFrameByName(const std::string& name) const { return spriteFrameByName(name); }
    bool isSheetLoaded(const std::string& plist) const { return loadedSheets_.count(plist) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    /// Removes the frames that the sheet `plist` added.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Removes frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool loadSheet(const std::string& plist, const std::string& textureFile, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::set<std::string>> framesBySheet_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
