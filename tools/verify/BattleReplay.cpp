#include "verify/BattleReplay.h"

#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "ZombiesConfig.h"
#include "battle/BattleHooks.h"
#include "battle/BattleRecorder.h"
#include "battle/GameScene.h"
#include "client/ScreenHooks.h"
#include "data/BattleSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/ManualClock.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/PlayerDataFile.h"
#include "simulate/HeadlessBattleWorld.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

constexpr const char* kModule = "zombies-verify";
using Kind = BattleRecord::InputKind;

// The windows of the layers above the battle: each hands the battle back when told to.
std::vector<std::function<void()>>& heldWindows() {
    static std::vector<std::function<void()>> held;
    return held;
}

// The game's own windows where they hold nothing of the layers above (the scene-unlocked window of
// a level-up: replayed touches close it as the player did); stand-ins for the settings and the
// unlock windows, which talk to the server and the menus.
void standInForWindows() {
    ScreenHooks::install();
    BattleHooks::setSettingsOpener([](GameScene*, std::function<void()> closed, std::function<void()>) {
        heldWindows().push_back(std::move(closed));
        return true;
    });
    BattleHooks::setUnlockWindowOpener(
        [](BattleHooks::UnlockWindow, GameScene*, std::function<void()> closed) {
            heldWindows().push_back(std::move(closed));
            return true;
        });
}

class InputFeed {
public:
    explicit InputFeed(GameScene& battle) : battle_(battle) {}

    // False at the player's leaving: the battle ends there. Touches go through the director's
    // dispatcher, as the platform's did, to whichever delegate of the battle takes them.
    bool apply(const BattleRecord::Input& in) {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        const engine::Vec2 at(in.x, in.y);
        switch (in.kind) {
            case Kind::TouchDown:
                touches->touchBegan(in.touchId, at);
                return true;
            case Kind::TouchMove:
                touches->touchMoved(in.touchId, at);
                return true;
            case Kind::TouchUp:
                touches->touchEnded(in.touchId, at);
                return true;
            case Kind::TouchCancel:
                touches->touchCancelled(in.touchId, at);
                return true;
            case Kind::BackKey:
                battle_.keyBackClicked();
                return true;
            case Kind::WindowClosed:
                if (!heldWindows().empty()) {
                    std::function<void()> closed = std::move(heldWindows().back());
                    heldWindows().pop_back();
                    if (closed) closed();
                }
                return true;
            case Kind::Leave:
                // Left through a window of the layers above (the settings): leave as it did.
                if (!BattleRecorder::getInstance().getLeftWith()) battle_.BackToMainScene();
                return false;
        }
        return true;
    }

private:
    GameScene& battle_;
};

}  // namespace

BattleReplay::BattleReplay(std::string resources, std::string dataFolder)
    : resources_(std::move(resources)), dataFolder_(std::move(dataFolder)) {}

BattleReplay::Result BattleReplay::play(const BattleRecord& record) {
    Result result;
    const BattleRecord::Start& start = record.start;
    // The store is read on first use: its file is in place before anything asks.
    {
        std::ofstream out(dataFolder_ + "/" + engine::UserDefault::kFileName, std::ios::binary);
        out << start.defaults;
        if (!out) {
            result.error = "cannot write the user-default store into " + dataFolder_;
            return result;
        }
    }
    static engine::ManualClock clock;
    clock.setWall(start.wallSeconds);
    clock.setUpTime(start.upTimeSeconds);
    engine::Clock::install(&clock);
    engine::Clock::setWallOffset(0);

    HeadlessBattleWorld world;
    world.setDrawing(drawing_);
    if (!world.prepare(resources_, dataFolder_, kModule, start.frameWidth, start.frameHeight)) {
        result.error = "the package at " + resources_ + " does not load";
        return result;
    }
    PlayerDataFile::Parsed save = PlayerDataFile::parse(start.save, zombies::config::kResourceKey);
    if (!save.ok) {
        result.error = "the record's save file does not load: " + save.error;
        return result;
    }
    GameStorageManager::getInstance()->getPlayerData() = save.record;
    ZombieDeadProManager* odds = ZombieDeadProManager::getInstance();
    odds->init();
    if (!odds->restoreState(start.odds)) {
        result.error = "the record's odds state does not fit this build's tables";
        return result;
    }
    if (!GameDataCollectMangager::getInstance()->setCounters(start.statistics)) {
        result.error = "the record's statistics do not fit this build";
        return result;
    }
    CurrentMani = start.mani;
    standInForWindows();
    BattleRecorder& recorder = BattleRecorder::getInstance();
    recorder.startReplay(record);
    GameScene* battle = world.enterBattle(record.sceneId, kModule);
    if (battle == nullptr) {
        result.error = "scene " + std::to_string(record.sceneId) + " has no battle in this build";
        return result;
    }

    InputFeed feed(*battle);
    std::size_t next = 0;
    std::uint32_t frame = 0;
    bool left = false;
    auto feedUpTo = [&](std::uint32_t f) {
        while (!left && next < record.inputs.size() && record.inputs[next].frame <= f)
            left = !feed.apply(record.inputs[next++]);
    };
    engine::Director* director = engine::Director::getInstance();
    // The battle enters at the end of the frame that switches to it, as in the game; the record's
    // frames are those it ran after.
    director->mainLoop(0.0f);
    for (const BattleRecord::FrameRun& run : record.frames) {
        for (std::uint32_t i = 0; i < run.count && !left; ++i, ++frame) {
            feedUpTo(frame);
            if (left) break;
            clock.advance(run.seconds);
            director->mainLoop(run.seconds);
        }
    }
    feedUpTo(frame);
    result.ran = true;
    result.outcome = recorder.getLeftWith() ? *recorder.getLeftWith() : recorder.outcomeNow();
    result.checkpoints = recorder.getCheckpoints();
    return result;
}
