#pragma once

#include "app/GameColorLayerBase.h"
#include "app/InspectableWindow.h"

class GameScene;

// The shell both mini games share: a clear full-screen layer over the paused battle that takes
// every touch while it is on the scene, one mini game open at a time, the mission packets of its
// opening, and handing the battle back (resumed, its music again) when the game is over.
class MiniGameLayer : public GameColorLayerBase, public InspectableWindow {
public:
    // The mini game open on the running battle, or null.
    static MiniGameLayer* getOpen();

    void onEnter() override;
    void onExit() override;

protected:
    MiniGameLayer() = default;
    ~MiniGameLayer() override;

    // Opens over `scene`: pauses the battle and sends the mission begin and completed packets with
    // `missionCode`. False when another mini game is open.
    bool initMiniGame(GameScene* scene, const char* missionCode);
    // Builds the game for `scene` without opening it (a game that waits hidden on its battle):
    // sends the mission packets with `missionCode` only.
    bool initMiniGameHidden(GameScene* scene, const char* missionCode);
    // Opens the game built hidden: pauses the battle; the game takes every touch. False when
    // another mini game is open.
    bool openOverBattle();
    // The battle runs again with its scene's music.
    void giveBattleBack();
    // This game is over: another one may open, and it takes touches no longer.
    void leaveOpen();

    GameScene* scene_ = nullptr;  // weak: the game is the battle's child

private:
    using GameColorLayerBase::init;
};
