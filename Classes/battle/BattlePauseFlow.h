#pragma once

namespace engine {
class Node;
}
class GameScene;

// The battle standing still and leaving it. A window over the battle (the settings, the unlock
// windows, a mini game's entry) stands the field, the skill buttons and the running spells still
// and gives the battle back when it closes; the back key asks before leaving; leaving happens once:
// it saves, queues the battle's report for the server and switches to the main menu.
class BattlePauseFlow {
public:
    explicit BattlePauseFlow(GameScene& battle);

    // Pauses and resumes the skill buttons, the running spells and the mission layer only.
    void stopWeaponAndSkill();
    void resumeWeaponAndSkill();
    // Gives the battle back after a window.
    void resumeGameScene();
    // Stands the battle still under a window that stays running itself.
    void pauseForWindow(engine::Node* window);
    // The settings button: saves and opens the settings window over the standing battle (it resumes
    // at once when no window is installed).
    void clickGameSettings();
    // The trophy: the achievements window, the battle held under it until it closes.
    void clickAchievements();
    // The back key: asks whether to leave (the scene's missions change the question); nothing while
    // leaving, while the question is up or while a mini game holds the battle.
    void askToLeave();
    void BackToMainScene();
    // The clown's swipe-in, then the lucky wheel; the scale game's swipe-in, then the game.
    void playLuckyWheelEntry();
    void playScaleGameEntry(unsigned stake);

    bool isPausedForWindow() const { return pausedForWindow_; }
    bool isLeaving() const { return leaving_; }

private:
    void queueReport();

    GameScene& battle_;
    bool pausedForWindow_ = false;
    bool leaving_ = false;
};
