#pragma once

#include "app/GameLayerBase.h"

class GameScene;
class GameWeaponEdgeMsgBox;

// Decides which of the battle's two edge boxes shows: when none shows, a box that wants to and can
// unlock (state B) goes before one in state A, and the weapon box before the scene box. One lives
// per battle, as a child of the battle layer.
class EdgeMsgBoxManager : public GameLayerBase {
public:
    enum Current { kNone = -1, kWeaponBox = 0, kSceneBox = 1 };

    static EdgeMsgBoxManager* create(GameScene* scene);
    // The manager of the running battle, or null.
    static EdgeMsgBoxManager* getInstance();
    bool init(GameScene* scene);

    void update(float dt) override;
    void reload() override;

    void setWeaponBox(GameWeaponEdgeMsgBox* box) { weaponBox = box; }
    void setSceneBox(GameWeaponEdgeMsgBox* box) { sceneBox = box; }
    GameWeaponEdgeMsgBox* getWeaponBox() const { return weaponBox; }
    GameWeaponEdgeMsgBox* getSceneBox() const { return sceneBox; }
    // A box leaves for good (its track is finished, or the battle ends).
    void forget(GameWeaponEdgeMsgBox* box);
    bool isShowing() const { return showing; }
    void setShowing(bool on) { showing = on; }
    int getCurrent() const { return current; }
    // The unlock window opened by a box closed: the battle goes on (and refreshes its weapon).
    void weaponWindowClosed();
    void sceneWindowClosed();

    ~EdgeMsgBoxManager() override;
    EdgeMsgBoxManager() = default;

private:
    using GameLayerBase::init;
    void hide(GameWeaponEdgeMsgBox* box);

    GameScene* scene = nullptr;
    GameWeaponEdgeMsgBox* weaponBox = nullptr;
    GameWeaponEdgeMsgBox* sceneBox = nullptr;
    int current = kNone;
    bool showing = false;
};
