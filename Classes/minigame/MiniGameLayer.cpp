#include "minigame/MiniGameLayer.h"

#include <string>

#include "app/WorldPacket.h"
#include "battle/GameScene.h"
#include "effects/SoundManager.h"
#include "platform/common/TalkingDataThread.h"

namespace {
thread_local MiniGameLayer* openGame = nullptr;

void sendMission(int opcode, const char* code) {
    WorldPacket packet(opcode, 16);
    packet << std::string(code);
    TalkingDataThread::getInstance()->SendPacket(&packet);
}
}  // namespace

MiniGameLayer* MiniGameLayer::getOpen() {
    return openGame;
}

MiniGameLayer::~MiniGameLayer() {
    if (openGame == this) openGame = nullptr;
}

bool MiniGameLayer::initMiniGame(GameScene* scene, const char* missionCode) {
    if (openGame != nullptr || !initMiniGameHidden(scene, missionCode)) return false;
    scene_->pauseForWindow(this);
    openGame = this;
    return true;
}

bool MiniGameLayer::initMiniGameHidden(GameScene* scene, const char* missionCode) {
    if (scene == nullptr) return false;
    if (!GameColorLayerBase::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    scene_ = scene;
    sendMission(TalkingDataThread::OpMissionBegin, missionCode);
    sendMission(TalkingDataThread::OpMissionCompleted, missionCode);
    return true;
}

bool MiniGameLayer::openOverBattle() {
    if (scene_ == nullptr || (openGame != nullptr && openGame != this)) return false;
    scene_->pauseForWindow(this);
    openGame = this;
    setTouchEnabled(true);
    setModal(true);
    return true;
}

void MiniGameLayer::onEnter() {
    GameColorLayerBase::onEnter();
    if (openGame != this) return;
    setTouchEnabled(true);
    setModal(true);
}

void MiniGameLayer::onExit() {
    leaveOpen();
    GameColorLayerBase::onExit();
}

void MiniGameLayer::giveBattleBack() {
    if (scene_ == nullptr) return;
    scene_->resumeGameScene();
    SoundManager::getInstance()->PlayBackgroundMusicByStateID(scene_->getStateID());
}

void MiniGameLayer::leaveOpen() {
    setModal(false);
    setTouchEnabled(false);
    // The comparison keeps a late call from clearing another game's slot.
    if (openGame == this) openGame = nullptr;
}
