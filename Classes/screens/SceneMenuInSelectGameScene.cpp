#include "screens/SceneMenuInSelectGameScene.h"

#include <algorithm>

#include "engine/controls/Menu.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "progress/ProgressEnv.h"
#include "screens/SceneArt.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"

namespace {
constexpr const char* kModule = "SceneMenuInSelectGameScene";
constexpr int kIconZ = 1;
constexpr int kRingZ = 2;
constexpr int kLockZ = 5;
constexpr const char* kLockTimer = "SceneMenuInSelectGameScene.lock";
}  // namespace

SceneMenuInSelectGameScene* SceneMenuInSelectGameScene::create(int sceneId, Callback start) {
    return engine::createWith<SceneMenuInSelectGameScene>(
        [&](SceneMenuInSelectGameScene& tile) { return tile.init(sceneId, std::move(start)); });
}

bool SceneMenuInSelectGameScene::init(int sceneId, Callback start) {
    if (!GameLayerBase::init()) return false;
    sceneId_ = sceneId;
    start_ = std::move(start);
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (sceneId == 1 || sceneId == 11) {
        state_ = kAlwaysOpen;
    } else if (sceneId >= 1 && sceneId <= kMaxSceneCount && storage->getGlobalHadUnlockScene()[sceneId - 1]) {
        state_ = kUnlockedOnce;
    }
    engine::Sprite* box = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    engine::Sprite* pressed = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    if (!box || !pressed) return false;
    pressed->setColor(engine::Color3B(230, 220, 200));
    item_ = UnlockMenuItem::create(box, pressed, [this](engine::Ref*) {
        if (start_) start_(this);
    });
    if (!item_) return false;
    item_->setName("select.scene." + std::to_string(sceneId));
    const engine::Size size = item_->getContentSize();
    setContentSize(size);
    engine::Menu* menu = engine::Menu::create(item_);
    menu->setContentSize(size);
    menu->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(menu, 0);

    // The pictures ride on the button so that they grow with it while it is pressed.
    icon_ = UiKit::sprite(SceneArt::menuIcon(sceneId), kModule);
    if (icon_) {
        icon_->setPosition(engine::Vec2(size.width / 2, size.height / 2 + UiKit::points(8)));
        item_->addChild(icon_, kIconZ);
    }
    // The boss peeks in at the picture's lower right corner, inside the tile; the name stands on
    // its own below the picture, clear of both.
    const engine::Rect picture =
        icon_ ? icon_->getBoundingBox() : engine::Rect(0, size.height / 2, size.width, size.height / 2);
    const std::string bossPicture = SceneArt::bossHalfBody(sceneId);
    if (engine::Sprite* boss = bossPicture.empty() ? nullptr : UiKit::sprite(bossPicture, kModule)) {
        const float own = std::max(1.0f, boss->getContentSize().height);
        boss->setScale(std::min(0.45f, picture.size.height * 0.7f / own));
        boss->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        boss->setPosition(
            engine::Vec2(std::min(picture.getMaxX(), size.width) - UiKit::points(4), picture.getMinY()));
        item_->addChild(boss, kIconZ + 1);
    }
    if (engine::LabelBMFont* name =
            engine::LabelBMFont::create(SceneArt::sceneName(sceneId), SceneArt::nameFont(sceneId))) {
        name->setScale(
            std::min(1.0f, (size.width - UiKit::points(12)) / std::max(1.0f, name->getContentSize().width)));
        name->setPosition(engine::Vec2(size.width / 2, picture.getMinY() / 2));
        item_->addChild(name, kLockZ + 1);
    }
    refreshRemaining();
    if (state_ == kAlwaysOpen) {
    } else if (remaining_ > 0) {
        addRing();
    } else {
        addLock();
    }
    scheduleUpdate();
    return true;
}

void SceneMenuInSelectGameScene::refreshRemaining() {
    if (state_ == kAlwaysOpen || sceneId_ < 1 || sceneId_ > kMaxSceneCount) {
        remaining_ = 0;
        return;
    }
    const int64_t point =
        GameStorageManager::getInstance()->getGlobalBufferSceneUnlockTimePoint()[sceneId_ - 1];
    // A time point of 0 means that no unlock is running.
    if (point == 0) {
        remaining_ = 0;
        return;
    }
    // A clock set back before the unlock shows a full ring, never more than the unlock's length.
    const int64_t left = gnSceneRemainingTime + point - ProgressEnv::wallTime();
    // The time left is the unlock's length plus its start minus now. With a length of 3600 and a
    // start at 1000, a clock of 1600 gives 3000, and a clock of 5000 gives -400, which becomes 0.
    remaining_ = static_cast<double>(std::clamp<int64_t>(left, 0, gnSceneRemainingTime));
}

void SceneMenuInSelectGameScene::addRing() {
    removeRing();
    if (state_ == kLocked) state_ = kUnlockedOnce;
    const engine::Vec2 at =
        icon_ ? icon_->getPosition() : engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
    stencil_ = UiKit::sprite("SelectSceneUnlockStencil.png", kModule);
    if (stencil_) {
        stencil_->setPosition(at);
        item_->addChild(stencil_, kRingZ - 1);
    }
    engine::Sprite* ringIcon = UiKit::sprite(SceneArt::menuIcon(sceneId_), kModule);
    if (ringIcon) {
        ring_ = engine::ProgressTimer::create(ringIcon);
        ring_->setType(engine::ProgressTimer::Type::RADIAL);
        ring_->setReverseProgress(true);
        ring_->setPosition(at);
        item_->addChild(ring_, kRingZ);
        if (icon_) icon_->setVisible(false);
    }
    const float percent = static_cast<float>(remaining_ / gnSceneRemainingTime * 100.0);
    if (ring_) ring_->setPercentage(percent);
    engine::log(engine::LogLevel::Info, kModule, "Remain Time: %f, Percent: %f", remaining_, percent);
    startLockTimer();
}

void SceneMenuInSelectGameScene::startLockTimer() {
    unschedule(kLockTimer);
    if (remaining_ <= 0) return;
    scheduleOnce([this](float dt) { scheduleToLockScene(dt); }, static_cast<float>(remaining_), kLockTimer);
}

void SceneMenuInSelectGameScene::scheduleToLockScene(float) {
    if (state_ == kAlwaysOpen) return;
    refreshRemaining();
    if (remaining_ > 0) {
        startLockTimer();
        return;
    }
    lockScene();
}

void SceneMenuInSelectGameScene::removeRing() {
    // Both pointers are cleared after the removal because the nodes may be gone by then, and
    // update takes a null ring_ as its sign to stop.
    if (ring_) ring_->removeFromParent();
    if (stencil_) stencil_->removeFromParent();
    ring_ = nullptr;
    stencil_ = nullptr;
    if (icon_) icon_->setVisible(true);
}

void SceneMenuInSelectGameScene::addLock() {
    // Keeps a second call from laying another lock over the first.
    if (lock_) return;
    lock_ = UiKit::sprite("FreshManGuideLock.png", kModule);
    if (!lock_) return;
    lock_->setScale(0.6f);
    lock_->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    item_->addChild(lock_, kLockZ);
}

void SceneMenuInSelectGameScene::lockScene() {
    if (state_ == kAlwaysOpen) return;
    unschedule(kLockTimer);
    state_ = kLocked;
    remaining_ = 0;
    removeRing();
    addLock();
    if (sceneId_ >= 1 && sceneId_ <= kMaxSceneCount)
        GameStorageManager::getInstance()->getGlobalBufferSceneUnlockTimePoint()[sceneId_ - 1] = 0;
}

void SceneMenuInSelectGameScene::unlockScene() {
    if (state_ == kAlwaysOpen) return;
    refreshRemaining();
    // Without stored time left the tile keeps its lock, so this can be called on a tile whose
    // scene was not unlocked.
    if (remaining_ <= 0) return;
    if (lock_) lock_->removeFromParent();
    lock_ = nullptr;
    addRing();
}

void SceneMenuInSelectGameScene::update(float) {
    if (state_ == kAlwaysOpen || !ring_) return;
    refreshRemaining();
    // A clock that jumped past the end (the time shifted) locks at once, before the timer is due.
    if (remaining_ <= 0) {
        scheduleToLockScene(0);
        return;
    }
    ring_->setPercentage(static_cast<float>(remaining_ / gnSceneRemainingTime * 100.0));
}

std::string SceneMenuInSelectGameScene::describe() const {
    std::string text = "scene " + std::to_string(sceneId_) + " " + SceneArt::sceneName(sceneId_) + ": ";
    if (state_ == kAlwaysOpen) return text + "open";
    if (remaining_ > 0) return text + std::to_string(static_cast<long long>(remaining_)) + " s left";
    return text + "locked";
}
