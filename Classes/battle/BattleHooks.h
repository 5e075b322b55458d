#pragma once

#include <functional>
#include <string>

class GameScene;

// What the battle asks of parts of the game that are built above it: the settings window and the
// unlock windows the edge boxes open; and the seed of a reproducible run.
class BattleHooks {
public:
    // Opens the settings window on the battle; `closed` resumes the battle, `leave` leaves it.
    // False when no settings window is installed (the battle then resumes at once).
    using SettingsOpener =
        std::function<bool(GameScene*, std::function<void()> closed, std::function<void()> leave)>;
    static void setSettingsOpener(SettingsOpener opener);
    static bool openSettings(GameScene* scene, std::function<void()> closed, std::function<void()> leave);

    // Opens the weapon-unlock or scene-unlock window on the battle (z 2100); `closed` runs when it
    // closes. False when that window is not installed.
    enum UnlockWindow { kWeaponUnlock, kSceneUnlock };
    using UnlockOpener = std::function<bool(UnlockWindow, GameScene*, std::function<void()> closed)>;
    static void setUnlockWindowOpener(UnlockOpener opener);
    static bool openUnlockWindow(UnlockWindow kind, GameScene* scene, std::function<void()> closed);

    // Opens the scene-unlocked window for scene `sceneId` on the battle (z 10000) once a level-up
    // animation running now has ended. False when that window is not installed.
    using SceneUnlockedOpener = std::function<bool(GameScene*, int sceneId)>;
    static void setSceneUnlockedOpener(SceneUnlockedOpener opener);
    static bool openSceneUnlocked(GameScene* scene, int sceneId);

    // Opens the achievements window on the battle (the trophy of the level bar); `closed` runs when
    // it closes. False when that window is not installed.
    using AchievementOpener = std::function<bool(GameScene*, std::function<void()> closed)>;
    static void setAchievementOpener(AchievementOpener opener);
    static bool openAchievements(GameScene* scene, std::function<void()> closed);

    // Adds the panels a new battle shows beside the field (the inner-ad panel, when the server's
    // switch asks for it). Nothing when none is installed.
    using PanelAdder = std::function<void(GameScene*)>;
    static void setPanelAdder(PanelAdder adder);
    static void addPanels(GameScene* scene);

    // Opens a mini game on the battle: the lucky wheel (amount unused) or the scale game with
    // `amount` as its stake. False when that game is not installed.
    enum MiniGame { kLuckyWheel, kScaleGame };
    using MiniGameOpener = std::function<bool(MiniGame, GameScene*, unsigned amount)>;
    static void setMiniGameOpener(MiniGameOpener opener);
    static bool openMiniGame(MiniGame game, GameScene* scene, unsigned amount);
    // Builds the mini games a new battle keeps hidden until they are opened. Nothing when none
    // is installed.
    using MiniGameBuilder = std::function<void(GameScene*)>;
    static void setMiniGameBuilder(MiniGameBuilder builder);
    static void buildMiniGames(GameScene* scene);
    // True while a mini game is open on the battle (the back key waits for it).
    using MiniGameQuery = std::function<bool()>;
    static void setMiniGameQuery(MiniGameQuery query);
    static bool isMiniGameOpen();

    // The screen capture the server's switch 2 offers: whether it is on, and where a captured picture
    // goes (the share that sends it is told). Off, and nowhere, when none is installed.
    struct ScreenCapture {
        std::function<bool()> offered;
        std::function<std::string()> picturePath;
        std::function<void()> captured;
    };
    static void setScreenCapture(ScreenCapture capture);
    static bool isScreenCaptureOffered();
    static std::string screenCapturePath();
    static void screenCaptured();

    // Seeds the game-logic generator (GameRandom) for a new battle: with the seed fixed here, else
    // through GameSeed::seedBattle (the run's fixed seed, or the time).
    static void setFixedSeed(long seed);
    static void clearFixedSeed();
    static void seedBattle();
};
