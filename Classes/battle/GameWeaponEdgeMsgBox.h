#pragma once

#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"
#include "engine/core/Types.h"

namespace engine {
class Node;
class LabelTTF;
}  // namespace engine
class GameScene;
class ProgressBarControl;

// The edge box that slides in from the left edge of the battle to tell that the next weapon
// multiplier can be unlocked with crystals (state B, "can unlock": a tap opens the unlock window) or
// soon can (state A: a bar of the crystals collected towards it, hiding itself after 15 s). The
// EdgeMsgBoxManager decides which of the two edge boxes shows.
class GameWeaponEdgeMsgBox : public GameLayerBase, public InspectableWindow {
public:
    enum State { kStateA = 0, kStateB = 1 };
    static constexpr float kWidth = 220.0f;
    static constexpr float kHeight = 162.0f;

    // Null when there is nothing left to unlock (the clamped position is saved) or a picture is
    // missing.
    static GameWeaponEdgeMsgBox* create(GameScene* scene);
    virtual bool init(GameScene* scene);

    void update(float dt) override;
    void reload() override;
    void boxAppear();
    void boxDisappear();
    void boxDisappearAndCleanUp();
    virtual void clickBoxMenu();

    int getState() const { return state; }
    bool wantsToShow() const { return wantShow; }
    bool isBoxVisible() const { return boxVisible; }
    bool isDisappearing() const { return disappearing; }
    bool isRemoveMe() const { return removeMe; }
    int getCrystalsNeeded() const { return crystalsNeeded; }
    int getLevelNeeded() const { return levelNeeded; }
    // The box's own condition besides the level (the scene box: the multiplier).
    virtual bool meetsNeeds() const;

    std::string inspectClass() const override { return "GameWeaponEdgeMsgBox"; }
    std::vector<std::string> inspectTexts() const override;
    bool inspectBesideHud() const override { return true; }

    GameWeaponEdgeMsgBox() = default;

protected:
    using GameLayerBase::init;
    // Finds the next entry to unlock; false when there is none.
    virtual bool loadTarget();
    // The picture and value shown for the target in state A.
    virtual engine::Node* targetPicture();
    virtual std::string titleText() const;
    virtual bool finished() const;
    virtual void writeSnapshot();
    bool buildBoard();
    void showStateA();
    void showStateB();
    void cancelAutoHide();

    GameScene* scene = nullptr;
    int state = kStateA;
    engine::Node* content = nullptr;
    ProgressBarControl* bar = nullptr;
    engine::LabelTTF* barText = nullptr;
    int crystalsNeeded = 0;
    int levelNeeded = 0;
    int targetMani = 0;
    int targetPlant = 1;
    bool wantShow = false;
    bool disappearing = false;
    bool boxVisible = false;
    bool removeMe = false;
    bool isSceneBox = false;
};
