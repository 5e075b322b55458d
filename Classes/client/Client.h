#pragma once

#include <string>

#include "app/AudioSettings.h"
#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "app/ServerNotes.h"
#include "app/WindowRegistry.h"
#include "engine/core/RefPtr.h"
#include "net/ClientNet.h"

class GameLayerBase;
class GlobalUpdateNode;

// The central controller: switches between the loading scene, the main menu and the battle, gates
// the end of loading, and reacts to the application going to the background and coming back.
//
// It owns the game's shared state, one small object per purpose (the scene flow, the open windows,
// the loading gates, the volumes, what the server's replies left), and its network side
// (ClientNet: LoginServer, LoginServerBack, NeedDownloadRes, the server requests). It installs them
// when it is built, so the layers below reach the very objects it owns through SceneFlow::get(),
// ClientNet::getInstance() and the like without seeing the controller. Main thread only.
class Client {
public:
    // The process-wide controller; the first call builds it and installs what it owns.
    static Client* getInstance();

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Host utilities, both string tables, the touch router, the network check and the per-frame
    // GlobalUpdateNode. Answers true.
    bool init();

    // The scene switch: clears the touch router, then builds the scene of `state` and shows it
    // through a 1.1 s fade (the very first scene without one). Other values are logged and ignored.
    void StartSceneWithState(int state);
    // The running scene's root layer and the content layer under it (SceneFlow keeps them).
    void setClientMainLayer(GameLayerBase* layer) { scenes_.setClientMainLayer(layer); }
    void setClientGameLayer(GameLayerBase* layer) { scenes_.setClientGameLayer(layer); }

    // The save file is handled by the storage manager; these do nothing.
    void LoadAllData() {}
    void SaveAllData() {}
    void update(float) {}

    // The application went to the background: offline time, save file, statistics, exit time.
    void clientWillEnterBackground();
    // The application came back: news window on the main menu, login time, the battle's offline
    // reward, the inner-ad reward.
    void clientWillEnterForgeground();

    // The login, the resource check and the server requests the controller answers for; its
    // network side carries them out (ClientNet), so the layers below can reach them too.
    void LoginServer(bool login) { net_.LoginServer(login); }
    void LoginServerBack(bool ok) { net_.LoginServerBack(ok); }
    void NeedDownloadRes(bool need) { net_.NeedDownloadRes(need); }
    void TalkingDataOnStart(const std::string& channel) { net_.TalkingDataOnStart(channel); }
    void recordExitTime() { net_.recordExitTime(); }
    void requestActivateGame() { net_.requestActivateGame(); }
    void GetInnerAdInfo() { net_.GetInnerAdInfo(); }
    void GetInnerAdReward() { net_.GetInnerAdReward(); }
    void queryPlayerSuggestion() { net_.queryPlayerSuggestion(); }
    void commitPlayerSuggestion(const std::string& text) { net_.commitPlayerSuggestion(text); }
    void sendPushToken(const std::string& token) { net_.sendPushToken(token); }

    GlobalUpdateNode* getGlobalUpdateNode() const { return globalUpdate_.get(); }

    SceneFlow& scenes() { return scenes_; }
    WindowRegistry& windows() { return windows_; }
    LoginGates& gates() { return gates_; }
    AudioSettings& audio() { return audio_; }
    ServerNotes& notes() { return notes_; }
    ClientNet& net() { return net_; }

    // Back to the initial state: every state object, the network side and the per-frame node (tests).
    void resetForTests();
    // resetForTests() on the controller when one was made; makes none (tests' singleton list).
    static void resetIfMade();

    ~Client();

private:
    Client();
    void installSceneHooks();

    SceneFlow scenes_;
    WindowRegistry windows_;
    LoginGates gates_;
    AudioSettings audio_;
    ServerNotes notes_;
    ClientNet net_;
    engine::RefPtr<GlobalUpdateNode> globalUpdate_;
};
