#include "battle/BattlePauseFlow.h"

#include <algorithm>

#include "app/SceneFlow.h"
#include "app/SceneTag.h"
#include "app/TimeUtil.h"
#include "battle/BattleHooks.h"
#include "battle/BattleNotice.h"
#include "battle/BattleRecordText.h"
#include "battle/BattleRecorder.h"
#include "battle/BattleReportMaker.h"
#include "battle/GameScene.h"
#include "data/GameStringManager.h"
#include "effects/EffectManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "progress/GameStorageManager.h"
#include "ui/WindowsAMaskLayerManager.h"

namespace {

constexpr int kLeaveWithMissionsText = 88;
constexpr int kLeaveText = 179;
constexpr int kEntryEffectZ = 20000;

GameStorageManager* storage() {
    return GameStorageManager::getInstance();
}

}  // namespace

BattlePauseFlow::BattlePauseFlow(GameScene& battle) : battle_(battle) {}

void BattlePauseFlow::stopWeaponAndSkill() {
    for (int tag : GameScene::kSkillAndSpellTags)
        if (engine::Node* node = battle_.getChildByTag(tag)) node->pauseSchedulerAndActionsRecursive();
}

void BattlePauseFlow::resumeWeaponAndSkill() {
    for (int tag : GameScene::kSkillAndSpellTags)
        if (engine::Node* node = battle_.getChildByTag(tag)) node->resumeSchedulerAndActionsRecursive();
}

void BattlePauseFlow::resumeGameScene() {
    pausedForWindow_ = false;
    battle_.resumeSchedulerAndActionsRecursive();
    resumeWeaponAndSkill();
}

void BattlePauseFlow::pauseForWindow(engine::Node* window) {
    pausedForWindow_ = true;
    stopWeaponAndSkill();
    battle_.pauseSchedulerAndActionsRecursive();
    if (window != nullptr) window->resumeSchedulerAndActionsRecursive();
}

void BattlePauseFlow::clickGameSettings() {
    if (leaving_ || pausedForWindow_ || battle_.isLevelUpRunning()) return;
    stopWeaponAndSkill();
    storage()->SaveAllData();
    pausedForWindow_ = true;
    battle_.pauseSchedulerAndActionsRecursive();
    engine::RefPtr<GameScene> self(&battle_);
    if (!BattleHooks::openSettings(
            &battle_, [self] { self->resumeGameScene(); }, [self] { self->BackToMainScene(); })) {
        resumeGameScene();
    }
}

void BattlePauseFlow::clickAchievements() {
    if (leaving_ || pausedForWindow_ || battle_.isLevelUpRunning()) return;
    stopWeaponAndSkill();
    pausedForWindow_ = true;
    battle_.pauseSchedulerAndActionsRecursive();
    engine::RefPtr<GameScene> self(&battle_);
    if (!BattleHooks::openAchievements(&battle_, [self] {
            self->resumeGameScene();
            self->refreshAchievementBadge();
        }))
        resumeGameScene();
}

void BattlePauseFlow::askToLeave() {
    SceneFlow& flow = SceneFlow::get();
    // A mini game on the battle holds the coins of its round: it closes by its own button.
    if (leaving_ || flow.backKeyBusy || BattleHooks::isMiniGameOpen()) return;
    flow.backKeyBusy = true;
    engine::log(engine::LogLevel::Debug, "GameScene", "%s", "GameScene::keyBackClicked()-1");
    SoundManager::getInstance()->stopAllEffect();
    const int text = storage()->isSenceHasMisssion() ? kLeaveWithMissionsText : kLeaveText;
    engine::RefPtr<GameScene> self(&battle_);
    BattleNotice::showQuestion(&battle_, GameStringManager::getInstance()->getStringByID(text),
                               GameScene::kTagExitBox, [self] { self->BackToMainScene(); });
}

void BattlePauseFlow::playLuckyWheelEntry() {
    stopWeaponAndSkill();
    engine::RefPtr<GameScene> self(&battle_);
    EffectManager::getInstance()->PlayLuckywheelIntoEffect(&battle_, kEntryEffectZ, [self] {
        if (!self->isLeaving()) BattleHooks::openMiniGame(BattleHooks::kLuckyWheel, self.get(), 0);
    });
}

void BattlePauseFlow::playScaleGameEntry(unsigned stake) {
    stopWeaponAndSkill();
    engine::RefPtr<GameScene> self(&battle_);
    EffectManager::getInstance()->PlayScalegameIntoEffect(&battle_, kEntryEffectZ, [self, stake] {
        if (!self->isLeaving()) self->AddScaleLayer(static_cast<int>(std::min(stake, 100000000u)));
    });
}

void BattlePauseFlow::BackToMainScene() {
    if (leaving_) return;
    BattleRecorder::getInstance().battleLeaving(battle_);
    leaving_ = true;
    battle_.setKeypadEnabled(false);
    engine::log(engine::LogLevel::Info, "GameScene", "%s", "GameScene::BackToMainScene()-0");
    WindowsAMaskLayerManager::getInstance()->removeMaskLayer();
    SceneFlow& flow = SceneFlow::get();
    flow.backToSceneSelect = true;
    flow.backKeyBusy = false;
    engine::log(engine::LogLevel::Info, "GameScene", "%s", "GameScene::BackToMainScene()-1");
    queueReport();
    storage()->SaveAllData();
    flow.StartSceneWithState(SceneTagMain);
}

void BattlePauseFlow::queueReport() {
    // Saved with the record below, so the report and the coins it tells of are kept together.
    BattleRules& rules = battle_.getRules();
    rules.noteBalance();
    BattleSummary report =
        BattleReportMaker::make(rules, battle_.getStateID(), storage()->getGlobalCurPlayerLevel(),
                                battle_.getBattleSeconds(), getdCurrentTime() / 1000);
    // The battle's record goes with it, so the server can replay it; one too long for the report
    // stays behind (the report is then kept, but never verified).
    if (std::optional<BattleRecord> record = BattleRecorder::getInstance().takeFinished(battle_)) {
        std::string packed = BattleRecordText::pack(*record);
        if (packed.size() <= BattleSummary::kMaxRecordBytes)
            report.record = std::move(packed);
        else
            engine::log(
                engine::LogLevel::Info, "GameScene",
                "the battle's record (%zu bytes packed) is longer than a report carries; sent without it",
                packed.size());
    }
    storage()->queueBattleReport(report);
}
