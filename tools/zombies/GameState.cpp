#include "zombies/GameState.h"

#include "app/AudioSettings.h"
#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "app/ServerNotes.h"
#include "app/WindowRegistry.h"
#include "client/GameBoot.h"
#include "data/GameConfigLoad.h"
#include "net/ClientNet.h"
#include "progress/GameStorageManager.h"

namespace {
bool gallery = false;
}  // namespace

bool GameState::isBooted() {
    // A launched game that already holds a nonzero exit status counts as not booted.
    return GameBoot::isLaunched() && GameBoot::exitStatus() == 0;
}
bool GameState::isGallery() {
    return gallery;
}
void GameState::setGallery(bool value) {
    gallery = value;
}

int GameState::battleSceneId() {
    return SceneFlow::get().battleSceneId;
}

std::vector<int> GameState::openScenes() {
    GameStorageManager* storage = GameStorageManager::getInstance();
    const int count = static_cast<int>(GameConfigLoad::getInstance()->getSenceInfoVec().size());
    const auto& points = storage->getPlayerData().bufferSceneUnlockTimePoint;
    std::vector<int> open;
    // Scenes count from 1 and unlock points from 0, so scene 3 reads points[2]. The second bound
    // keeps that index inside a list shorter than the scene table, and it holds for scenes 1 and
    // 11 too.
    for (int scene = 1; scene <= count && scene <= static_cast<int>(points.size()); ++scene)
        if (scene == 1 || scene == 11 || points[scene - 1] != 0) open.push_back(scene);
    return open;
}

int GameState::unlockedWeaponSteps() {
    const int mani =
        static_cast<int>(GameStorageManager::getInstance()->getGlobalCurPlayerSceneUnlockWeaponMani());
    int steps = 0;
    // Looks at every row, so the table needs no sorting, and an equal value counts: rows 2, 5 and
    // 10 with mani 5 give 2.
    for (const auto& step : GameConfigLoad::getInstance()->getManiUnlockVec())
        if (step.mani <= mani) ++steps;
    return steps;
}

nlohmann::json GameState::clientSummary() {
    const LoginGates& gates = LoginGates::get();
    const AudioSettings& audio = AudioSettings::get();
    return {{"netUsable", gates.netUsable},
            {"loginDone", gates.loginDone},
            {"resCheckDone", gates.resCheckDone},
            {"userId", ClientNet::userId()},
            {"backKeyBusy", SceneFlow::get().backKeyBusy},
            {"musicVolume", audio.musicVolume},
            {"effectVolume", audio.effectVolume}};
}

nlohmann::json GameState::controllerMaterial() {
    const SceneFlow& flow = SceneFlow::get();
    const LoginGates& gates = LoginGates::get();
    const ServerNotes& notes = ServerNotes::get();
    return {{"sceneState", flow.sceneState},
            {"selectedSceneId", flow.selectedSceneId},
            {"battleSceneId", flow.battleSceneId},
            {"resCheckDone", gates.resCheckDone},
            {"loginDone", gates.loginDone},
            {"netUsable", gates.netUsable},
            {"activationReported", gates.activationReported},
            {"dailyLoginRewardTaken", notes.dailyLoginRewardTaken},
            {"continuousLoginCount", notes.continuousLoginCount},
            {"backToSceneSelect", flow.backToSceneSelect},
            {"backKeyBusy", flow.backKeyBusy},
            {"newsShown", WindowRegistry::get().newsShown},
            {"onlineTime", gfOnlineTime}};
}
