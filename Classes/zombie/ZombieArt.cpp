#include "zombie/ZombieArt.h"

#include <cstdio>
#include <set>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Animation.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "ui/GameSpriteNumber.h"

namespace {

// One line per missing name, so a frame missing from the package does not flood the log.
void reportMissing(const std::string& name) {
    static engine::ScopedSlot<std::set<std::string>> reported;
    if (reported.get().insert(name).second)
        engine::log(engine::LogLevel::Warn, "ZombieArt",
                    "frame or picture \"%s\" is not loaded; is its sprite sheet in the package?",
                    name.c_str());
}

std::string formatName(const std::string& format, int number) {
    char name[128];
    // The format must take exactly one int; results over 127 characters are cut short.
    std::snprintf(name, sizeof name, format.c_str(), number);
    return name;
}

}  // namespace

engine::Sprite* ZombieArt::frameSprite(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(name) != nullptr) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    }
    reportMissing(name);
    return engine::Sprite::create();
}

engine::Sprite* ZombieArt::pictureSprite(const std::string& path) {
    if (engine::Sprite* sprite = engine::Sprite::create(path)) return sprite;
    reportMissing(path);
    return engine::Sprite::create();
}

engine::Animate* ZombieArt::frameAnimate(const std::string& format, int first, int count, float delay,
                                         unsigned loops) {
    std::vector<std::string> names;
    // Numbers run upward from first: first 3 and count 2 ask for 3 and 4.
    for (int i = 0; i < count; ++i) names.push_back(formatName(format, first + i));
    return namedAnimate(names, delay, loops);
}

engine::Animate* ZombieArt::namedAnimate(const std::vector<std::string>& names, float delay, unsigned loops) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
        // Skipped frames shorten the animation: 8 names with 2 missing play as 6 frames.
        if (frame != nullptr)
            frames.push_back(frame);
        else
            reportMissing(name);
    }
    // Callers must handle null, which is the result when no name was found or count is zero.
    if (frames.empty()) return nullptr;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay, loops);
    return animation != nullptr ? engine::Animate::create(animation) : nullptr;
}

engine::Sprite* ZombieArt::jumpNumber(int number, bool crystals) {
    // A factor of zero or less becomes 1, which keeps the divisions below valid.
    const float factor = engine::Director::getInstance()->getContentScaleFactor() > 0
                             ? engine::Director::getInstance()->getContentScaleFactor()
                             : 1.0f;
    TextureInfo info;
    // Pixel sizes become points: at factor 2, the 33 by 38 size becomes 16.5 by 19.
    info.width = (crystals ? 19.0f : 33.0f) / factor;
    info.height = (crystals ? 33.0f : 38.0f) / factor;
    info.prefixRow = 1;
    return GameSpriteNumber::create(
        number, info, crystals ? "UIElement/UINumber/ManiNumber.png" : "UIElement/UINumber/JumpNumber.png");
}
