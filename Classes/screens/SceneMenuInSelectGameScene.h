#pragma once

#include <functional>
#include <string>

#include "app/GameLayerBase.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine
class UnlockMenuItem;

// One scene's tile in the scene selection: the scene's icon, name and boss on a box. An open scene
// starts its battle when pressed (a locked one offers its unlock); a scene with a timed unlock shows the time
// left as a ring that runs down and locks the tile when it is empty; a locked tile shows a lock and does
// nothing.
class SceneMenuInSelectGameScene : public GameLayerBase {
public:
    enum State { kLocked = 0, kUnlockedOnce = 1, kAlwaysOpen = 2 };
    using Callback = std::function<void(SceneMenuInSelectGameScene*)>;

    static SceneMenuInSelectGameScene* create(int sceneId, Callback start);
    virtual bool init(int sceneId, Callback start);

    int getSceneId() const { return sceneId_; }
    int getState() const { return state_; }
    // Seconds the scene's unlock still runs (0 for locked and always-open scenes).
    double getRemainingSeconds() const { return remaining_; }
    bool isOpen() const { return state_ == kAlwaysOpen || remaining_ > 0; }
    // Locks the tile: lock picture, no ring, the scene's time point cleared.
    void lockScene();
    // A locked tile whose scene got a time point: ring and timer again.
    void unlockScene();
    // The lock timer, due when the ring runs out: locks the tile, or waits again when the unlock
    // was renewed meanwhile.
    void scheduleToLockScene(float dt);
    // The text the state dump lists for the tile.
    std::string describe() const;
    UnlockMenuItem* getItem() const { return item_; }

    void update(float dt) override;

private:
    using GameLayerBase::init;
    void addRing();
    void removeRing();
    void addLock();
    void refreshRemaining();
    void startLockTimer();

    int sceneId_ = 0;
    int state_ = kLocked;
    double remaining_ = 0;
    Callback start_;
    UnlockMenuItem* item_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* lock_ = nullptr;
    engine::ProgressTimer* ring_ = nullptr;
    engine::Sprite* stencil_ = nullptr;
};
