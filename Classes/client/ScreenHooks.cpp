#include "client/ScreenHooks.h"

#include "battle/BattleHooks.h"
#include "battle/BattleRecordText.h"
#include "battle/BattleRecorder.h"
#include "battle/GameScene.h"
#include "battle/UnlockNoticeSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/ShareToThirdManager.h"
#include "progress/AtomicFile.h"
#include "progress/GameStorageManager.h"
#include "screens/AchievementWindow.h"
#include "screens/InnerAdLayer.h"
#include "screens/UnlockNewSence.h"
#include "screens/UnlockSceneLayer.h"
#include "screens/UnlockWeaponLayer.h"

namespace {

constexpr const char* kModule = "ScreenHooks";

// The last finished battle's record, beside the save file.
void keepLastRecord(const BattleRecord& record) {
    const std::string text = BattleRecordText::write(record);
    const std::string path =
        engine::FileUtils::getInstance()->getWritablePath() + ScreenHooks::kLastRecordFile;
    std::string error;
    if (!AtomicFile::writeAll(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error))
        engine::log(engine::LogLevel::Warn, kModule, "the battle's record was not kept in %s: %s",
                    path.c_str(), error.c_str());
}

// Where the unlock windows of the edge boxes go.
constexpr int kUnlockWindowZOrder = 2100;
// How often a window waiting for the level-up animation looks again.
constexpr float kWaitStep = 0.1f;

// Shows the scene-unlocked window and holds the battle while it is up. A battle that a window
// holds already (a notice ended under the settings) stays held when this one closes.
bool showSceneUnlocked(GameScene* battle, int sceneId) {
    engine::RefPtr<GameScene> keep(battle);
    const bool heldBefore = battle->isPausedForWindow();
    UnlockNewSence* window =
        UnlockNewSence::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO, sceneId, [keep, heldBefore] {
            if (!heldBefore) keep->resumeGameScene();
        });
    if (!window || !window->playAppearAction(WindowsA::ActType_Scaling, battle, UnlockNewSence::kZOrder,
                                             engine::Vec2::ZERO))
        return false;
    battle->pauseForWindow(window);
    return true;
}

// True while the level-up animation or an unlock notice plays on the battle. The level-up holds
// the battle for a moment and then lets it go, which would let go of a window opened meanwhile;
// a notice caught by the window's hold would stay frozen in the middle of its flight.
bool announcing(const GameScene* battle) {
    if (battle->isLevelUpRunning()) return true;
    for (const engine::Node* child : battle->getChildren())
        if (dynamic_cast<const UnlockNoticeSprite*>(child)) return true;
    return false;
}

// The window waits on a helper node (which the level-up leaves running) until the battle has
// finished announcing; the notice that asked for it goes at once.
bool openSceneUnlocked(GameScene* battle, int sceneId) {
    engine::Node* waiter = engine::Node::create();
    battle->addChild(waiter, UnlockNewSence::kZOrder);
    // The action runs only while the waiter lives, and removing the waiter stops it; the battle is
    // the waiter's parent, so the action holds no reference that would keep the battle alive.
    auto look = engine::CallFunc::create([waiter, sceneId] {
        engine::RefPtr<GameScene> battle(dynamic_cast<GameScene*>(waiter->getParent()));
        if (battle && announcing(battle.get())) return;
        waiter->removeFromParent();
        if (!battle) return;
        if (!showSceneUnlocked(battle.get(), sceneId))
            engine::log(engine::LogLevel::Warn, kModule, "the window of unlocked scene %d could not be built",
                        sceneId);
    });
    waiter->runAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(kWaitStep), look)));
    return true;
}

bool openUnlockWindow(BattleHooks::UnlockWindow kind, GameScene* battle, std::function<void()> closed) {
    WindowsA* window = nullptr;
    if (kind == BattleHooks::kSceneUnlock) {
        // The scene box offers the scene after the last one unlocked: that one is shown first.
        clickUnlockSenceID =
            static_cast<int>(GameStorageManager::getInstance()->getGlobalCurPlayerSceneUnlockCode()) + 1;
        UnlockSceneLayer* scenes = UnlockSceneLayer::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
        if (scenes) scenes->setCloseSelector(std::move(closed));
        window = scenes;
    } else {
        UnlockWeaponLayer* weapons = UnlockWeaponLayer::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO);
        if (weapons) weapons->setCloseSelector(std::move(closed));
        window = weapons;
    }
    if (!window ||
        !window->playAppearAction(WindowsA::ActType_Scaling, battle, kUnlockWindowZOrder, engine::Vec2::ZERO))
        return false;
    // The edge box holds the battle before it asks for the window; the window itself runs.
    window->resumeSchedulerAndActionsRecursive();
    return true;
}

// The achievements window runs over the held battle and its edge boxes; the drops of its claims fly
// over it (the coin layer's z is above).
constexpr int kAchievementWindowZOrder = 2102;

bool openAchievements(GameScene* battle, std::function<void()> closed) {
    AchievementWindow* window =
        AchievementWindow::create(WindowsA::ActType_Scaling, engine::Vec2::ZERO, battle);
    if (!window) return false;
    window->setClosedCallback(std::move(closed));
    // The window is the battle's child: the battle outlives it.
    window->setChangedCallback([battle] { battle->refreshAchievementBadge(); });
    if (!window->playAppearAction(WindowsA::ActType_Scaling, battle, kAchievementWindowZOrder,
                                  engine::Vec2::ZERO))
        return false;
    window->resumeSchedulerAndActionsRecursive();
    return true;
}

}  // namespace

void ScreenHooks::install() {
    BattleRecorder::getInstance().setFinishedHandler(keepLastRecord);
    BattleRecorder::getInstance().setAccountSource([] { return ClientNet::userId(); });
    BattleHooks::setAchievementOpener(openAchievements);
    BattleHooks::setSceneUnlockedOpener(openSceneUnlocked);
    BattleHooks::setUnlockWindowOpener(openUnlockWindow);
    BattleHooks::setPanelAdder([](GameScene* battle) { InnerAdLayer::addToBattle(battle); });
    BattleHooks::setScreenCapture({[] { return DataFromServerManager::getInstance()->GetSwitch(2); },
                                   [] {
                                       return engine::FileUtils::getInstance()->getWritablePath() +
                                              ShareToThirdManager::kCapturedPicture;
                                   },
                                   [] { ShareToThirdManager::getInstance()->SetShreType(2); }});
}
