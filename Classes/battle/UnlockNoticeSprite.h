#pragma once

#include "engine/core/Types.h"
#include "engine/draw/Sprite.h"

namespace engine {
class Node;
}

// A notice that something was unlocked: the board "unlockbackground.png" with the text of string
// 181 and a lock; the subclasses add an icon and a title. playAction flies it in, pulses it and
// fades it out; with a scene code it then unlocks that scene.
class UnlockNoticeSprite : public engine::Sprite {
public:
    bool init() override;
    // Moves to `target` (0.2 s), scales to 3 and back, fades out (0.5 s); then, for a scene code
    // other than 0, unlocks that scene; the notice removes itself.
    void playAction(const engine::Vec2& target, unsigned sceneCode);
    // How large the pulse grows at `target`: 3, or less where that would leave the screen.
    float peakScale(const engine::Vec2& target) const;
    unsigned getSceneCode() const { return sceneCode_; }

    // Unlocks scene `code` in the save file (code, unlock time now, unlocked flag) and asks for the
    // scene-unlocked window on `parent`.
    static void unlockScene(unsigned code, engine::Node* parent);

protected:
    // The icon at z 4 with the title of string `titleId` left of it.
    void addIconAndTitle(engine::Node* icon, int titleId);

private:
    void endAction();
    unsigned sceneCode_ = 0;
};
