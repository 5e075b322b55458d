#include "battle/BattleHooks.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include <memory>
#include "app/GameRandom.h"
#include "app/GameSeed.h"
#include "battle/BattleRecorder.h"
#include "engine/core/SingletonScope.h"

namespace {
struct Hooks {
    BattleHooks::SettingsOpener openSettings;
    BattleHooks::UnlockOpener openUnlock;
    BattleHooks::SceneUnlockedOpener openSceneUnlocked;
    BattleHooks::PanelAdder addPanels;
    BattleHooks::AchievementOpener openAchievements;
    BattleHooks::MiniGameOpener openMiniGame;
    BattleHooks::MiniGameQuery miniGameOpen;
    BattleHooks::MiniGameBuilder buildMiniGames;
    BattleHooks::ScreenCapture capture;
    // Optional rather than a reserved number, so that 0 and negative seeds can be fixed too.
    std::optional<long> fixedSeed;
};

Hooks& hooks() {
    static engine::ScopedSlot<std::unique_ptr<Hooks>> slot;
    return slot.instance([] { return new Hooks(); });
}
}  // namespace

void BattleHooks::setSettingsOpener(SettingsOpener opener) {
    hooks().openSettings = std::move(opener);
}

bool BattleHooks::openSettings(GameScene* scene, std::function<void()> closed, std::function<void()> leave) {
    if (!hooks().openSettings) return false;
    // The window is the layers' above: the record keeps when it hands the battle back.
    BattleRecorder::getInstance().windowOpened();
    const bool opened = hooks().openSettings(
        scene,
        [closed = std::move(closed)] {
            BattleRecorder::getInstance().windowClosed(true);
            closed();
        },
        [leave = std::move(leave)] {
            BattleRecorder::getInstance().windowClosed(false);
            leave();
        });
    if (!opened) BattleRecorder::getInstance().windowClosed(false);
    return opened;
}

void BattleHooks::setUnlockWindowOpener(UnlockOpener opener) {
    hooks().openUnlock = std::move(opener);
}

bool BattleHooks::openUnlockWindow(UnlockWindow kind, GameScene* scene, std::function<void()> closed) {
    if (!hooks().openUnlock) return false;
    BattleRecorder::getInstance().windowOpened();
    const bool opened = hooks().openUnlock(kind, scene, [closed = std::move(closed)] {
        BattleRecorder::getInstance().windowClosed(true);
        if (closed) closed();
    });
    if (!opened) BattleRecorder::getInstance().windowClosed(false);
    return opened;
}

void BattleHooks::setSceneUnlockedOpener(SceneUnlockedOpener opener) {
    hooks().openSceneUnlocked = std::move(opener);
}

bool BattleHooks::openSceneUnlocked(GameScene* scene, int sceneId) {
    if (!hooks().openSceneUnlocked || scene == nullptr) return false;
    return hooks().openSceneUnlocked(scene, sceneId);
}

void BattleHooks::setAchievementOpener(AchievementOpener opener) {
    hooks().openAchievements = std::move(opener);
}

bool BattleHooks::openAchievements(GameScene* scene, std::function<void()> closed) {
    if (!hooks().openAchievements || scene == nullptr) return false;
    return hooks().openAchievements(scene, std::move(closed));
}

void BattleHooks::setPanelAdder(PanelAdder adder) {
    hooks().addPanels = std::move(adder);
}

void BattleHooks::addPanels(GameScene* scene) {
    if (hooks().addPanels && scene != nullptr) hooks().addPanels(scene);
}

void BattleHooks::setMiniGameOpener(MiniGameOpener opener) {
    hooks().openMiniGame = std::move(opener);
}

bool BattleHooks::openMiniGame(MiniGame game, GameScene* scene, unsigned amount) {
    if (!hooks().openMiniGame) return false;
    return hooks().openMiniGame(game, scene, amount);
}

void BattleHooks::setMiniGameBuilder(MiniGameBuilder builder) {
    hooks().buildMiniGames = std::move(builder);
}

void BattleHooks::buildMiniGames(GameScene* scene) {
    if (hooks().buildMiniGames && scene != nullptr) hooks().buildMiniGames(scene);
}

void BattleHooks::setMiniGameQuery(MiniGameQuery query) {
    hooks().miniGameOpen = std::move(query);
}

bool BattleHooks::isMiniGameOpen() {
    // Calling an empty std::function throws, hence the test first; with no query installed the
    // answer is false.
    return hooks().miniGameOpen && hooks().miniGameOpen();
}

void BattleHooks::setScreenCapture(ScreenCapture capture) {
    hooks().capture = std::move(capture);
}

bool BattleHooks::isScreenCaptureOffered() {
    return hooks().capture.offered && hooks().capture.offered();
}

std::string BattleHooks::screenCapturePath() {
    return hooks().capture.picturePath ? hooks().capture.picturePath() : std::string();
}

void BattleHooks::screenCaptured() {
    if (hooks().capture.captured) hooks().capture.captured();
}

void BattleHooks::setFixedSeed(long seed) {
    hooks().fixedSeed = seed;
}

void BattleHooks::clearFixedSeed() {
    hooks().fixedSeed.reset();
}

void BattleHooks::seedBattle() {
    // A seed fixed here (the battle's own tests) wins; else the game's seeding: the fixed seed of a
    // reproducible run (`zombies --seed`), or the time.
    if (hooks().fixedSeed) {
        GameRandom::seed(*hooks().fixedSeed);
        return;
    }
    GameSeed::seedBattle();
}
