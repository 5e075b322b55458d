#pragma once

#include <functional>

#include "ui/WindowsA.h"

// The scene-unlocked window: a level reached opened a scene for free. It shows the scene's picture
// and name and offers to go there at once; closing it goes back to the battle it was opened on.
//
// Automation names: "unlocked.picture" (the scene's picture) and "unlocked.enter" (the button
// under it) both enter the scene; "window.close" closes the window.
class UnlockNewSence : public WindowsA {
public:
    static constexpr int kZOrder = 10000;

    // `closed` runs when the window closes without entering the scene (the battle resumes).
    static UnlockNewSence* create(int actType, const engine::Vec2& point, int sceneId,
                                  std::function<void()> closed = {});
    bool init(int actType, const engine::Vec2& point) override;

    int getSceneId() const { return sceneId_; }
    // Leaves for the battle of the unlocked scene.
    void clickEnterSence();
    // The close button: the window shrinks away and the battle under it runs again (`closed`).
    void clickClose(engine::Ref* sender);
    void clickCloseWindowWithScaling(engine::Ref* sender) override { clickClose(sender); }

    std::string inspectClass() const override { return "UnlockNewSence"; }

private:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    UnlockNewSence() = default;
    bool addScenePicture();
    bool addEnterButton();

    int sceneId_ = 0;
    bool entering_ = false;
};
