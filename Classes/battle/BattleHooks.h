#pragma once

#include <functional>

class GameScene;

// What the battle asks of the rest of the game: the scene flow, the application's back-key flag,
// the settings window and the window mask. The controller installs the real ones at start-up; until
// then the battle keeps its own back-key flag and leaving does nothing but log.
class BattleHooks {
public:
    // Switches to the main menu with the scene selection open again.
    static void setGoToMainMenu(std::function<void()> hook);
    static void goToMainMenu();

    // The controller's back-key flag (set while a box that the back key opened is up).
    static void setBackKeyFlag(std::function<bool()> get, std::function<void(bool)> set);
    static bool isBackKeyBusy();
    static void setBackKeyBusy(bool busy);

    // Opens the settings window on the battle; `closed` resumes the battle, `leave` leaves it.
    // False when no settings window is available (the battle then resumes at once).
    using SettingsOpener =
        std::function<bool(GameScene*, std::function<void()> closed, std::function<void()> leave)>;
    static void setSettingsOpener(SettingsOpener opener);
    static bool openSettings(GameScene* scene, std::function<void()> closed, std::function<void()> leave);

    static void setRemoveMaskLayer(std::function<void()> hook);
    static void removeMaskLayer();

    // Seeds the game-logic generator (lrand48) for a new battle: with the time, or with the fixed
    // seed of a reproducible run.
    static void setFixedSeed(long seed);
    static void clearFixedSeed();
    static void seedBattle();
};
