#include "zombies/GameState.h"

#include "app/ClientState.h"
#include "client/GameBoot.h"
#include "data/GameConfigLoad.h"
#include "net/ClientNet.h"
#include "progress/GameStorageManager.h"

namespace {
bool gallery = false;
}  // namespace

bool GameState::isBooted() {
    return GameBoot::isLaunched() && GameBoot::exitStatus() == 0;
}
bool GameState::isGallery() {
    return gallery;
}
void GameState::setGallery(bool value) {
    gallery = value;
}

int GameState::battleSceneId() {
    return ClientState::getInstance()->battleSceneId;
}

std::vector<int> GameState::openScenes() {
    GameStorageManager* storage = GameStorageManager::getInstance();
    const int count = static_cast<int>(GameConfigLoad::getInstance()->getSenceInfoVec().size());
    const auto& points = storage->getPlayerData().bufferSceneUnlockTimePoint;
    std::vector<int> open;
    for (int scene = 1; scene <= count && scene <= static_cast<int>(points.size()); ++scene)
        if (scene == 1 || scene == 11 || points[scene - 1] != 0) open.push_back(scene);
    return open;
}

int GameState::unlockedWeaponSteps() {
    const int mani =
        static_cast<int>(GameStorageManager::getInstance()->getGlobalCurPlayerSceneUnlockWeaponMani());
    int steps = 0;
    for (const auto& step : GameConfigLoad::getInstance()->getManiUnlockVec())
        if (step.mani <= mani) ++steps;
    return steps;
}

nlohmann::json GameState::clientSummary() {
    const ClientState* client = ClientState::getInstance();
    return {{"netUsable", client->netUsable},       {"loginDone", client->loginDone},
            {"resCheckDone", client->resCheckDone}, {"userId", ClientNet::userId()},
            {"backKeyBusy", client->backKeyBusy},   {"musicVolume", client->musicVolume},
            {"effectVolume", client->effectVolume}};
}

nlohmann::json GameState::controllerMaterial() {
    const ClientState* client = ClientState::getInstance();
    return {{"sceneState", client->sceneState},
            {"selectedSceneId", client->selectedSceneId},
            {"battleSceneId", client->battleSceneId},
            {"resCheckDone", client->resCheckDone},
            {"loginDone", client->loginDone},
            {"netUsable", client->netUsable},
            {"activationReported", client->activationReported},
            {"dailyLoginRewardTaken", client->dailyLoginRewardTaken},
            {"continuousLoginCount", client->continuousLoginCount},
            {"backToSceneSelect", client->backToSceneSelect},
            {"backKeyBusy", client->backKeyBusy},
            {"newsShown", client->newsShown},
            {"onlineTime", gfOnlineTime}};
}
