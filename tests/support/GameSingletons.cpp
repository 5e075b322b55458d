#include "support/GameSingletons.h"

#include "app/AudioSettings.h"
#include "app/FitScene.h"
#include "app/GameRandom.h"
#include "app/LoginGates.h"
#include "app/MTRand.h"
#include "app/SceneFlow.h"
#include "app/ServerNotes.h"
#include "app/UITouchDispatcher.h"
#include "app/WindowRegistry.h"
#include "battle/BattleRecorder.h"
#include "battle/EdgeMsgBoxManager.h"
#include "client/Client.h"
#include "data/CsvUtil.h"
#include "data/FreshManGuideStringManager.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "data/stringManager.h"
#include "effects/EffectManager.h"
#include "effects/GameEffectManager.h"
#include "effects/SoundManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "guide/GameFreshManGuideManager.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAdManager.h"
#include "net/InnerAd_Active.h"
#include "net/NotifyManager.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"
#include "net/ResUpdateState.h"
#include "net/ShareToThirdManager.h"
#include "net/SuggestionFeedBack.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "ui/MsgContentBoardProvider.h"
#include "ui/WindowsAMaskLayerManager.h"
#include "update/Downloader.h"
#include "zombie/ZombieDeadProManager.h"

namespace testsupport {

const std::vector<SingletonReset>& gameSingletons() {
    static const std::vector<SingletonReset> rows = {
        // The controller's state, shared with the layers below it (the controller's own objects
        // once it is made), the network side, then the controller itself, which installs its
        // scene hooks again. The controller is not made here.
        {"SceneFlow", [] { SceneFlow::get().reset(); }},
        {"WindowRegistry", [] { WindowRegistry::get().reset(); }},
        {"LoginGates", [] { LoginGates::get().reset(); }},
        {"AudioSettings", [] { AudioSettings::get().reset(); }},
        {"ServerNotes", [] { ServerNotes::get().reset(); }},
        {"ClientNet", [] { ClientNet::getInstance()->reset(); }},
        {"Client", [] { Client::resetIfMade(); }},
        // Lives in its battle scene, which the director's reset has released.
        {"EdgeMsgBoxManager", [] {}},
        {"UITouchDispatcher", [] { UITouchDispatcher::getInstance()->ClearAllDelegate(); }},
        {"WindowsAMaskLayerManager", [] { WindowsAMaskLayerManager::getInstance()->removeMaskLayer(); }},
        // Holds nothing: each board is built on request.
        {"MsgContentBoardProvider", [] {}},
        {"FitScene", [] { FitScene::instance()->reset(); }, true},
        {"EffectManager", [] { EffectManager::getInstance()->forgetMasks(); }},
        {"GameEffectManager", [] { GameEffectManager::getInstance()->resetForTests(); }},
        {"SoundManager", [] { SoundManager::destroyInstance(); }},
        {"GameFreshManGuideManager", [] { GameFreshManGuideManager::getInstance()->reset(); }},
        // The server message managers: a request still in flight keeps its manager until the
        // engine's HTTP client is dropped with the engine rows.
        {"PHPKeychainMgr", [] { PHPKeychainMgr::destroyInstance(); }},
        {"PHPProtocolMgr", [] { PHPProtocolMgr::destroyInstance(); }},
        {"InnerAd_Active", [] { InnerAd_Active::destroyInstance(); }},
        {"NotifyManager", [] { NotifyManager::getInstance()->reset(); }},
        {"DataFromServerManager", [] { DataFromServerManager::getInstance()->reset(); }},
        {"InnerAdManager", [] { InnerAdManager::getInstance()->clear(); }},
        {"ResUpdateState", [] { ResUpdateState::getInstance()->reset(); }},
        {"ShareToThirdManager", [] { *ShareToThirdManager::getInstance() = ShareToThirdManager(); }},
        {"globalVecSuggestionFeedBack", [] { globalVecSuggestionFeedBack.clear(); }},
        {"TalkingDataThread", [] { TalkingDataThread::getInstance()->reset(); }},
        {"Downloader", [] { Downloader::destroyInstance(); }},
        // Their destructors write their last values: the rule state and the statistics into the
        // user-default store, the record into its save folder (the engine rows drop those later).
        {"ZombieDeadProManager", [] { ZombieDeadProManager::destroyInstance(); }},
        {"GameDataCollectMangager", [] { GameDataCollectMangager::destroyInstance(); }},
        {"GameStorageManager", [] { GameStorageManager::destroyInstance(); }},
        // The storage manager pointed at the tables: they go after it.
        {"GameConfigLoad", [] { GameConfigLoad::destroyInstance(); }, true},
        {"GameSettingInfo", [] { GameSettingInfo::getInstance() = GameSettingInfo(); }, true},
        {"CsvUtil", [] { CsvUtil::sharedCsvUtil()->releaseAllFiles(); }, true},
        {"GameStringManager", [] { GameStringManager::getInstance()->reset(); }, true},
        {"stringManager", [] { stringManager::getInstance()->reset(); }, true},
        {"FreshManGuideStringManager", [] { FreshManGuideStringManager::getInstance()->reset(); }, true},
        {"Kest", [] { Kest::getInstance()->reset(); }, true},
        {"BattleRecorder", [] { BattleRecorder::getInstance().forget(); }},
        {"MTRand", [] { MTRand::getInstance() = MTRand(); }},
        {"GameRandom", [] { GameRandom::getInstance() = GameRandom(); }},
    };
    return rows;
}

void resetGameSingletons(Keep keep) {
    // The scene tree goes first, while every manager its nodes reach still stands.
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance().clear();
    runResets(gameSingletons(), keep);
    resetEngineSingletons(keep);
}

}  // namespace testsupport
