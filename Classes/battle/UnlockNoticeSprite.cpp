#include "battle/UnlockNoticeSprite.h"

#include <algorithm>

#include "battle/BattleHooks.h"
#include "battle/GameScene.h"
#include "data/GameStringManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "progress/GameStorageManager.h"
#include "progress/ProgressEnv.h"

namespace {
constexpr const char* kFont = "UIElement/Font/unlocknotice.fnt";
}

bool UnlockNoticeSprite::init() {
    if (!engine::Sprite::initWithFile("UIElement/UIpng/unlockbackground.png")) return false;
    const engine::Size size = getContentSize();
    if (auto* text =
            engine::LabelBMFont::create(GameStringManager::getInstance()->getStringByID(181), kFont)) {
        text->setPosition(size.width * 0.62f, size.height * 0.3f);
        addChild(text, 3);
    }
    if (auto* lock = engine::Sprite::create("UIElement/UIpng/lock.png")) {
        lock->setPosition(size.width * 0.88f, size.height * 0.5f);
        addChild(lock, 3);
    }
    return true;
}

// A null icon is allowed and leaves just the title, which subclasses use when a type has no
// picture.
void UnlockNoticeSprite::addIconAndTitle(engine::Node* icon, int titleId) {
    const engine::Size size = getContentSize();
    if (icon != nullptr) {
        icon->setPosition(size.width * 0.72f, size.height * 0.58f);
        addChild(icon, 4);
    }
    if (auto* title =
            engine::LabelBMFont::create(GameStringManager::getInstance()->getStringByID(titleId), kFont)) {
        // Anchored at its right edge, so a longer title grows to the left, away from the icon
        // centred at 72% of the width.
        title->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        title->setPosition(size.width * 0.6f, size.height * 0.62f);
        addChild(title, 4);
    }
}

float UnlockNoticeSprite::peakScale(const engine::Vec2& target) const {
    // The notice grows to three times its size, but no further than keeps it whole on the screen
    // about its target, so that what it says can be read at its largest.
    constexpr float kPeak = 3.0f;
    const engine::Size own = getContentSize();
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    if (own.width <= 0 || own.height <= 0) return kPeak;
    const float across = 2.0f * std::min(target.x, screen.width - target.x) / own.width;
    const float up = 2.0f * std::min(target.y, screen.height - target.y) / own.height;
    return std::max(1.0f, std::min({kPeak, across * 0.95f, up * 0.95f}));
}

void UnlockNoticeSprite::playAction(const engine::Vec2& target, unsigned sceneCode) {
    sceneCode_ = sceneCode;
    setCascadeOpacityEnabled(true);
    engine::RefPtr<UnlockNoticeSprite> self(this);
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.2f, target), engine::ScaleTo::create(0.2f, peakScale(target)),
         engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.2f, 1.0f), engine::FadeOut::create(0.5f),
         engine::CallFunc::create([self] { self->endAction(); })}));
}

void UnlockNoticeSprite::endAction() {
    // The unlock comes before the removal because getParent gives null once the notice is
    // detached.
    if (sceneCode_ != 0) unlockScene(sceneCode_, getParent());
    removeFromParent();
}

void UnlockNoticeSprite::unlockScene(unsigned code, engine::Node* parent) {
    GameStorageManager* storage = GameStorageManager::getInstance();
    PlayerDataNode& record = storage->getPlayerData();
    if (code == 0 || code > static_cast<unsigned>(kMaxSceneCount)) {
        engine::log(engine::LogLevel::Warn, "UnlockNoticeSprite",
                    "scene code %u is outside 1 to %d: not unlocked", code, kMaxSceneCount);
        return;
    }
    storage->setGlobalCurPlayerSceneUnlockCode(code);
    // The game's wall clock, which tests and --time-offset move, as every other unlock stamp.
    record.bufferSceneUnlockTimePoint[code - 1] = ProgressEnv::wallTime();
    GameStorageManager::getInstance()->getAchievements().noteRecord();
    record.hadUnlockScene[code - 1] = 1;
    storage->updateHasUnlockAllSceneTag();
    // A free unlock is on disk at once, as a paid one is.
    storage->SaveAllData();
    engine::log(engine::LogLevel::Info, "UnlockNoticeSprite", "scene %u unlocked", code);
    if (!BattleHooks::openSceneUnlocked(dynamic_cast<GameScene*>(parent), static_cast<int>(code)))
        engine::log(engine::LogLevel::Info, "UnlockNoticeSprite",
                    "no scene-unlocked window is installed: scene %u opens without one", code);
}
