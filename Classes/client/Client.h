#pragma once

#include "app/ClientState.h"
#include "engine/core/RefPtr.h"
#include "net/ClientNet.h"

class GlobalUpdateNode;

// The central controller: switches between the loading scene, the main menu and the battle, gates
// the end of loading, and reacts to the application going to the background and coming back.
//
// One object for the whole process: its fields are ClientState's, its network operations
// ClientNet's (LoginServer, LoginServerBack, NeedDownloadRes, the server requests), and this class
// adds the scene flow and the lifecycle. Lower layers reach the same object through
// ClientState::getInstance() and ClientNet::getInstance(). Main thread only.
class Client : public ClientNet {
public:
    // The process-wide controller; the first call installs it as the ClientState of the game.
    static Client* getInstance();

    // Host utilities, both string tables, the touch router, the network check and the per-frame
    // GlobalUpdateNode. Answers true.
    bool init();

    // The scene switch: clears the touch router, then builds the scene of `state` and shows it
    // through a 1.1 s fade (the very first scene without one). Other values are logged and ignored.
    void StartSceneWithState(int state) override;

    // The save file is handled by the storage manager; these do nothing.
    void LoadAllData() {}
    void SaveAllData() {}
    void update(float) {}

    // The application went to the background: offline time, save file, statistics, exit time.
    void clientWillEnterBackground();
    // The application came back: news window on the main menu, login time, the battle's offline
    // reward, the inner-ad reward.
    void clientWillEnterForgeground();

    GlobalUpdateNode* getGlobalUpdateNode() const { return globalUpdate_.get(); }

    // Back to the initial state: fields, gates and the per-frame node (tests).
    void resetForTests();

    ~Client() override;

private:
    Client() = default;
    void installSceneHooks();

    engine::RefPtr<GlobalUpdateNode> globalUpdate_;
};
