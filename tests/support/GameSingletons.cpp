#include "support/GameSingletons.h"

#include "app/AudioSettings.h"
#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "app/ServerNotes.h"
#include "app/WindowRegistry.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAdManager.h"
#include "net/PHPKeychainMgr.h"
#include "net/ResUpdateState.h"
#include "net/SuggestionFeedBack.h"
#include "platform/common/TalkingDataThread.h"

namespace testsupport {

const std::vector<SingletonReset>& gameSingletons() {
    static const std::vector<SingletonReset> rows = {
        {"SceneFlow", [] { SceneFlow::get().reset(); }},
        {"WindowRegistry", [] { WindowRegistry::get().reset(); }},
        {"LoginGates", [] { LoginGates::get().reset(); }},
        {"AudioSettings", [] { AudioSettings::get().reset(); }},
        {"ServerNotes", [] { ServerNotes::get().reset(); }},
        {"ClientNet", [] { ClientNet::getInstance()->reset(); }},
        {"PHPKeychainMgr", [] { PHPKeychainMgr::getInstance()->resetAccount(); }},
        {"DataFromServerManager", [] { DataFromServerManager::getInstance()->reset(); }},
        {"InnerAdManager", [] { InnerAdManager::getInstance()->clear(); }},
        {"ResUpdateState", [] { ResUpdateState::getInstance()->reset(); }},
        {"globalVecSuggestionFeedBack", [] { globalVecSuggestionFeedBack.clear(); }},
        {"TalkingDataThread", [] { TalkingDataThread::getInstance()->reset(); }},
    };
    return rows;
}

void resetGameSingletons() {
    for (const SingletonReset& row : gameSingletons()) row.reset();
}

}  // namespace testsupport
