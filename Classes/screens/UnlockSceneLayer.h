#pragma once

#include <vector>

#include "screens/UnlockTableWindow.h"

class UnlockSceneTableCell;

// The scene that the scene-unlock window shows first (its lock blinks).
extern int clickUnlockSenceID;

// The scene unlock: every scene with what its three-day unlock costs. Touching an open scene
// starts its battle; touching a locked one pays crystals for it when the multiplier, level and
// crystals are there, and says what is missing otherwise.
//
// Automation names: "unlock.scene.N" (scene N).
class UnlockSceneLayer : public UnlockTableWindow {
public:
    static UnlockSceneLayer* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;

    bool fillingHorizontalTableContainer() override;
    void touchWindowsHorizontalTable(engine::ScrollView* scrollView, engine::Node* cell) override;
    void touchScene(int sceneId);

    std::string inspectClass() const override { return "UnlockSceneLayer"; }
    std::vector<std::string> inspectTexts() const override;

private:
    using GameLayerBase::init;
    UnlockSceneTableCell* cellOf(int sceneId) const;
    void unlock(UnlockSceneTableCell* cell);
    void openWeaponUnlock();

    std::vector<UnlockSceneTableCell*> cells_;
    bool starting_ = false;
};
