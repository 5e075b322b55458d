#pragma once

#include "battle/GameWeaponEdgeMsgBox.h"

// The edge box of the next scene to unlock with crystals; it also waits for the weapon multiplier
// that scene needs.
class GameSceneEdgeMsgBox : public GameWeaponEdgeMsgBox {
public:
    static GameSceneEdgeMsgBox* create(GameScene* scene);
    bool meetsNeeds() const override;
    void clickBoxMenu() override;
    std::string inspectClass() const override { return "GameSceneEdgeMsgBox"; }

    GameSceneEdgeMsgBox() = default;

protected:
    bool loadTarget() override;
    engine::Node* targetPicture() override;
    std::string titleText() const override;
    bool finished() const override;
    void writeSnapshot() override;

private:
    unsigned sceneCode = 0;
    int maniNeeded = 0;
    std::string sceneName;
};
