#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/SceneTag.h"
#include "net/BattleReportQueue.h"
#include "net/DailyBoard.h"

class GameStorageManager;

// Running time since start (seconds) and the running time after which the install report goes out.
extern float gfOnlineTime;
extern float gfActivateGameTime;

// The screens that show server replies arrive later; they set these hooks. Every hook may be empty
// (the reply is then only logged and stored).
struct ClientNetHooks {
    // The resource check found a download: build the download layer and add it to the running scene
    // (z 0, tag 0). Answers false when no layer could be shown.
    std::function<bool()> showDownloadLayer;
    // The suggestion window: commit finished, query finished (globalVecSuggestionFeedBack is filled).
    std::function<void()> commitPlayerSuggestionBack;
    std::function<void()> queryPlayerSuggestionBack;
    // The exchange-code window: a notice text (z 3000, centred, 2 s) and the reward display.
    std::function<void(const std::string& text)> exchangeCodeNotice;
    std::function<void(unsigned money, unsigned diamonds)> exchangeCodeReward;
    // The giving-feedback window's updateReward with the collected sums.
    std::function<void(unsigned money, unsigned diamonds)> giverRewardCollected;
    // A running battle plays its coin and crystal drops for an inner-ad reward; false when no battle runs.
    std::function<bool(unsigned money, unsigned diamonds)> playInnerAdReward;
    // Asks the host to open an app's store page (inner-ad click).
    std::function<void(const std::string& url)> openLink;
    // The achievements window: a claim that pays hands its reward to the window's drops (false when
    // no window takes it: the record is credited at once); the account's list or a claim changed the
    // book; a notice (no connection).
    std::function<bool(int id, unsigned coins, unsigned crystals)> achievementPaid;
    std::function<void()> achievementsChanged;
    std::function<void(const std::string& text)> achievementNotice;
    // The daily board window: today's boards arrived (checked and bounded), or did not (no network).
    std::function<void(const DailyBoard& board)> dailyBoardArrived;
    std::function<void()> dailyBoardFailed;
    // The channel step's analytics start (Client::TalkingDataOnStart when empty: the queue's start packet).
    std::function<void(const std::string& channel)> analyticsStart;
};

// The controller's network side: the operations that send the server messages and the hooks their
// replies reach the screens through. The state they read and write is the controller's (the
// loading gates in LoginGates, the scene state in SceneFlow). The controller `Client` owns one
// and installs it, so getInstance() answers that one once the controller exists; without a
// controller (the network tests) it answers a network side of its own. Main thread only.
class ClientNet {
public:
    using enum SceneTag;

    static ClientNet* getInstance();
    // Makes `owned` the object getInstance() answers (the controller's); null goes back to the
    // standalone one.
    static void install(ClientNet* owned);

    ClientNetHooks hooks;

    // Sends the host's device description to the server when it arrives (before PlatformUtility::Init).
    static void installDeviceInfoHandler();
    // Controller start, step 4: asks the host about the network; when usable, requests the news.
    void checkNetwork();
    // The loading scene's network step: res_version, data_from_server and query_apps_info, or, without
    // network, both server gates opened at once.
    void startLoadingNetStep();

    // --- the controller's network operations
    void LoginServer(bool login);
    void LoginServerBack(bool ok);
    void NeedDownloadRes(bool need);
    void TalkingDataOnStart(const std::string& channel);
    void recordExitTime();
    void requestActivateGame();
    void GetInnerAdInfo();
    void GetInnerAdReward();
    void queryPlayerSuggestion();
    void commitPlayerSuggestion(const std::string& text);
    void queryPlayerSuggestionBack();
    void commitPlayerSuggestionBack();
    void sendPushToken(const std::string& token);
    // Sends the battle reports the save record holds (after the login, when a battle has ended).
    void sendBattleReports();
    void battleReportAnswered(const std::string& id, int ret);
    void battleReportFailed();
    const BattleReportQueue& battleReports() const { return battleReports_; }

    // The install-report part of the per-frame global update: counts running time and sends the
    // report once, after 180 s, when the server said the game is not activated yet.
    void updateOnlineTime(float dt);

    // The account number of the device login as decimal text (the `user_id` of game requests).
    static std::string userId();

    // The save record the replies change (the storage manager's unless set; tests set their own).
    void setStorage(GameStorageManager* storage) { storage_ = storage; }
    GameStorageManager* storage() const;

    // Points every server manager at another base address (also stored in NetSettings).
    static void setServerAddress(const std::string& url);

    // Hooks cleared, the storage and the running time back to their start (tests, a restarted
    // process).
    void reset();

private:
    GameStorageManager* storage_ = nullptr;
    BattleReportQueue battleReports_;
};
