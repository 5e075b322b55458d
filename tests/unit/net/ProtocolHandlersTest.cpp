// Reply handlers fed with reply texts directly (no server): what each reply changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LoginGates.h"
#include "app/SceneFlow.h"
#include "app/ServerNotes.h"
#include "data/GameStringManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/LogCapture.h"
#include "net/ClientNet.h"
#include "net/DataFromServerManager.h"
#include "net/InnerAdManager.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"
#include "net/ReplyDocument.h"
#include "net/ResUpdateState.h"
#include "progress/GameStorageManager.h"

namespace {

class ProtocolHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / "handlers";
        std::filesystem::create_directories(folder_);
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths({std::string(ZOMBIES_SOURCE_DIR) + "/assets"});
        files->setWritablePath(folder_.string());
        GameStringManager::getInstance()->init();
        // Nothing listens here: requests the handlers send fail quietly.
        ClientNet::setServerAddress("http://127.0.0.1:9/");
        client_ = ClientNet::getInstance();
        resetClient();
        client_->setStorage(&storage_);
        SceneFlow::get().sceneState = ClientNet::SceneTagLoadRes;
        DataFromServerManager::getInstance()->reset();
        ResUpdateState::getInstance()->reset();
    }
    void TearDown() override { resetClient(); }
    void resetClient() {
        client_->reset();
        SceneFlow::get().reset();
        LoginGates::get().reset();
        ServerNotes::get().reset();
    }
    void feed(uint32_t id, const std::string& body) {
        PHPProtocolMgr* mgr = PHPProtocolMgr::getInstance();
        mgr->OnResponse(id, body);
    }

    std::filesystem::path folder_;
    GameStorageManager storage_;
    ClientNet* client_ = nullptr;
};

TEST_F(ProtocolHandlersTest, ResourceVersionsCompareAsNumbers) {
    struct Case {
        const char* local;  // nullptr: no local file
        const char* reply;
        bool download;
    } cases[] = {
        {"12\r\n", "<res_version>0012</res_version>", false},
        {"12\r\n", "<res_version>13</res_version>", true},
        {"12\r\n", "<res_version></res_version>", false},
        {"12\r\n", "<ret>0</ret>", false},
        {nullptr, "<res_version>1</res_version>", true},
        {nullptr, "<res_version>0</res_version>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        std::filesystem::remove(folder_ / "svrver.txt");
        if (c.local) std::ofstream(folder_ / "svrver.txt", std::ios::binary) << c.local;
        LoginGates::get().resCheckDone = false;
        ResUpdateState::getInstance()->reset();
        int shown = 0;
        client_->hooks.showDownloadLayer = [&] { return ++shown > 0; };
        feed(PHPProtocolMgr::MsgResVersion, c.reply);
        EXPECT_EQ(shown, c.download ? 1 : 0);
        EXPECT_EQ(ResUpdateState::getInstance()->hasUpdate, c.download);
        EXPECT_EQ(LoginGates::get().resCheckDone, !c.download);
    }
    // A failure means no update; an answer after loading has gone is ignored.
    LoginGates::get().resCheckDone = false;
    PHPProtocolMgr::getInstance()->OnResponseFail(PHPProtocolMgr::MsgResVersion, "");
    EXPECT_TRUE(LoginGates::get().resCheckDone);
    SceneFlow::get().sceneState = ClientNet::SceneTagMain;
    LoginGates::get().resCheckDone = false;
    feed(PHPProtocolMgr::MsgResVersion, "<res_version>99</res_version>");
    EXPECT_FALSE(LoginGates::get().resCheckDone);
}

// Both switch groups are applied as whole sets, not merged. Switch 0 goes from 1 to 0 and switch 2
// from 0 to 1, and switch 3, on in the first group but absent from the second, ends up off. The
// reward count claims three entries although two follow.
TEST_F(ProtocolHandlersTest, TheLastSwitchGroupWinsAndTheRewardTableIsKept) {
    feed(
        PHPProtocolMgr::MsgDataFromServer,
        "<switch_num>2</switch_num>"
        "<switch_num_data0><app_store_review_ad>1</app_store_review_ad><inner_ad>1</inner_ad><bouns>0</bouns>"
        "<newuser_gift>1</newuser_gift></switch_num_data0>"
        "<switch_num_data1><app_store_review_ad>0</app_store_review_ad><inner_ad>1</inner_ad><bouns>1</bouns>"
        "</switch_num_data1>"
        "<reward_key_num>3</reward_key_num>"
        "<reward_key_data0><entry>5</entry><money>500</money><diamond>50</diamond></reward_key_data0>"
        "<reward_key_data1><entry>2</entry><money>7</money></reward_key_data1>");
    auto* data = DataFromServerManager::getInstance();
    EXPECT_FALSE(data->GetSwitch(0));
    EXPECT_TRUE(data->GetSwitch(1));
    EXPECT_TRUE(data->GetSwitch(2));
    EXPECT_FALSE(data->GetSwitch(3)) << "a missing element reads 0";
    // Rewards are looked up by the entry number inside the group, not by its position: the first
    // group is found under 5. The second group has no diamond element, which reads as 0.
    EXPECT_EQ(data->GetRewardKeyEntry(5), std::make_pair(500u, 50u));
    EXPECT_EQ(data->GetRewardKeyEntry(2), std::make_pair(7u, 0u));
    EXPECT_EQ(data->GetRewardKeyEntry(0), std::make_pair(0u, 0u)) << "the count past the data reads empty";
}

TEST_F(ProtocolHandlersTest, DailyRewardOpensTodayAndRestartsTheRun) {
    struct Case {
        const char* reply;
        uint32_t takenBefore, daysBefore;
        int taken;
        int days;
        bool newDay;
    } cases[] = {
        {"<is_reward>1</is_reward><continues_counts>3</continues_counts>", 1, 3, 1, 3, false},
        {"<is_reward>0</is_reward><continues_counts>4</continues_counts>", 1, 3, 0, 3, true},
        {"<is_reward>0</is_reward><continues_counts>1</continues_counts>", 1, 5, 0, 1, true},
        {"<is_reward>1</is_reward><continues_counts>2</continues_counts>", 0, 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        DataFromServerManager::getInstance()->reset();
        storage_.getPlayerData().loginRewardTaken = c.takenBefore;
        storage_.getPlayerData().loginDayCount = c.daysBefore;
        feed(PHPProtocolMgr::MsgDailyReward, std::string(c.reply) + "<wechat_reward>1</wechat_reward>");
        EXPECT_EQ(ServerNotes::get().dailyLoginRewardTaken, c.taken);
        EXPECT_EQ(ServerNotes::get().continuousLoginCount, c.days);
        EXPECT_EQ(storage_.getPlayerData().loginDayCount, static_cast<uint32_t>(c.days));
        EXPECT_EQ(DataFromServerManager::getInstance()->isNewDay(), c.newDay);
        EXPECT_EQ(DataFromServerManager::getInstance()->getWechatReward(), 1);
    }
}

TEST_F(ProtocolHandlersTest, RedeemingPaysWhatTheReplySaysAndShowsItsNotice) {
    std::vector<std::string> notices;
    client_->hooks.exchangeCodeNotice = [&](const std::string& text) { notices.push_back(text); };
    // Balances are compared with what the storage held before, so the test does not depend on the
    // starting amounts.
    const unsigned coins = storage_.getGloabalCurPlayerCoins();
    const unsigned crystals = storage_.getGlobalCurPlayerCrystals();
    // The reply names no money, which counts as 0 coins: only the crystals rise, and the notice
    // still mentions both amounts.
    feed(PHPProtocolMgr::MsgRewardKeyGet, "<ret>0</ret><diamond>40</diamond>");
    EXPECT_EQ(storage_.getGloabalCurPlayerCoins(), coins);
    EXPECT_EQ(storage_.getGlobalCurPlayerCrystals(), crystals + 40);
    for (const char* reply : {"<ret>1</ret>", "<ret>2</ret>", "<ret>3</ret>", "<ret>4</ret>", "<ret>9</ret>"})
        feed(PHPProtocolMgr::MsgRewardKeyGet, reply);
    // An answer that is no redeem answer pays nothing and frees the window with the no-network text.
    feed(PHPProtocolMgr::MsgRewardKeyGet, "<html>502 Bad Gateway</html><money>500</money>");
    // The last reply carried a money element of 500 but no ret, so the amount must not be
    // credited.
    EXPECT_EQ(storage_.getGloabalCurPlayerCoins(), coins);
    const auto* strings = GameStringManager::getInstance();
    // Seven replies went in and six texts came out. This must be an ASSERT, because the lines
    // below index the list and would read past its end if a notice were missing.
    ASSERT_EQ(notices.size(), 6u) << "ret 9 shows nothing";
    EXPECT_EQ(notices[5], strings->getStringByID(171));
    EXPECT_EQ(notices[0], "Exchanged! You received 0 coins and 40 crystals.");
    EXPECT_EQ(notices[1], strings->getStringByID(164));
    EXPECT_EQ(notices[2], strings->getStringByID(165));
    EXPECT_EQ(notices[3], strings->getStringByID(166));
    EXPECT_EQ(notices[4], strings->getStringByID(170));
}

// Achievement 24 ("Reach level 5", 150 coins and 1 crystal) and 25 ("Reach level 10") of the table.
TEST_F(ProtocolHandlersTest, AnAchievementClaimPaysOnceAndOnlyWhatThisRecordMayClaim) {
    storage_.setGlobalCurPlayerLevel(6);
    AchievementRules& book = storage_.getAchievements();
    book.noteRecord();
    ASSERT_TRUE(book.isClaimable(24));
    const unsigned coins = storage_.getGloabalCurPlayerCoins();
    const unsigned crystals = storage_.getGlobalCurPlayerCrystals();
    const std::string paid = "<ret>0</ret><achievement_id>24</achievement_id>";
    for (const std::string& reply :
         {paid, paid, std::string("<ret>1</ret><achievement_id>25</achievement_id>"),
          std::string("<ret>0</ret><achievement_id>27</achievement_id>")})
        feed(PHPProtocolMgr::MsgAchievementClaim, reply);
    EXPECT_EQ(storage_.getGloabalCurPlayerCoins(), coins + 150) << "paid once, for 24 only";
    EXPECT_EQ(storage_.getGlobalCurPlayerCrystals(), crystals + 1);
    EXPECT_TRUE(book.isClaimed(25)) << "paid on another installation";

    // Two claims of one reward on their way: "paid before" may answer the second first.
    // (Achievement 1: 100 child zombies caught, 100 coins.)
    for (int i = 0; i < 100; ++i) book.noteCatch(Zombie_Type_Child, 0);
    auto* protocol = PHPProtocolMgr::getInstance();
    protocol->RequireAchievementClaim("1", 1);
    protocol->RequireAchievementClaim("1", 1);
    feed(PHPProtocolMgr::MsgAchievementClaim, "<ret>1</ret><achievement_id>1</achievement_id>");
    EXPECT_TRUE(book.isClaimable(1)) << "the claim that pays is still on its way";
    feed(PHPProtocolMgr::MsgAchievementClaim, "<ret>0</ret><achievement_id>1</achievement_id>");
    EXPECT_TRUE(book.isClaimed(1));
    EXPECT_EQ(storage_.getGloabalCurPlayerCoins(), coins + 150 + 100);

    // With the window open, its drops take the reward (and credit it when they land).
    storage_.setGlobalCurPlayerLevel(20);
    book.noteRecord();
    std::vector<int> dropped;
    client_->hooks.achievementPaid = [&](int id, unsigned, unsigned) {
        dropped.push_back(id);
        return true;
    };
    feed(PHPProtocolMgr::MsgAchievementClaim, "<ret>0</ret><achievement_id>26</achievement_id>");
    EXPECT_EQ(dropped, std::vector<int>({26}));
    EXPECT_EQ(storage_.getGloabalCurPlayerCoins(), coins + 150 + 100);
}

TEST_F(ProtocolHandlersTest, TheAccountsAchievementsComeBackAndAFaultyListChangesNothing) {
    AchievementRules& book = storage_.getAchievements();
    int changed = 0;
    client_->hooks.achievementsChanged = [&] { ++changed; };
    for (const char* faulty : {
             "<ret>0</ret><num>1</num><data0><achievement_id>0</achievement_id><claimed>1</claimed></data0>",
             "<ret>0</ret><num>1</num><data0><achievement_id>3</achievement_id><claimed>2</claimed></data0>",
             "<ret>0</ret><num>1</num><data0><achievement_id>3</achievement_id></data0>",
         }) {
        feed(PHPProtocolMgr::MsgAchievementList, faulty);
        EXPECT_TRUE(book.reachedIds().empty()) << faulty;
    }
    EXPECT_EQ(changed, 0);
    feed(PHPProtocolMgr::MsgAchievementList,
         "<ret>0</ret><num>3</num><data0><achievement_id>3</achievement_id><claimed>1</claimed></data0>"
         "<data1><achievement_id>7</achievement_id><claimed>0</claimed></data1>"
         "<data2><achievement_id>999</achievement_id><claimed>1</claimed></data2>");
    EXPECT_EQ(book.reachedIds(), std::vector<int>({3, 7})) << "999 is no achievement of the table";
    EXPECT_TRUE(book.isClaimed(3));
    EXPECT_TRUE(book.isClaimable(7));
    EXPECT_EQ(changed, 1);
}

// The daily board reaches its window checked: names bounded and cleaned, and a board that is
// malformed or longer than the server keeps reaches it as a failure.
TEST_F(ProtocolHandlersTest, TheDailyBoardReachesItsWindowCheckedAndBounded) {
    std::vector<DailyBoard> shown;
    int failed = 0;
    client_->hooks.dailyBoardArrived = [&](const DailyBoard& board) { shown.push_back(board); };
    client_->hooks.dailyBoardFailed = [&] { ++failed; };
    const std::string own =
        "<own_catch_rank>2</own_catch_rank><own_catch_value>9</own_catch_value>"
        "<own_won_rank>0</own_won_rank><own_won_value>0</own_won_value>";
    const std::string place = "<catch0><rank>1</rank><name>Kat</name><value>200</value></catch0>";
    std::string fifty_one = "<catch_num>51</catch_num>";
    for (int i = 0; i < 51; ++i)
        fifty_one += "<catch" + std::to_string(i) + "><rank>1</rank><name>a</name><value>1</value></catch" +
                     std::to_string(i) + ">";
    const std::string faulty[] = {
        "garbage",
        "<date>2027-01-05</date><catch_num>1</catch_num>" + place + "<won_num>0</won_num>",  // no own places
        "<date>2027-01-05</date><catch_num>1</catch_num><catch0><rank>0</rank><name>K</name><value>1</value>"
        "</catch0><won_num>0</won_num>" +
            own,
        "<date>2027-01-05</date><catch_num>1</catch_num><catch0><rank>1</rank><name>K</name><value>-1</value>"
        "</catch0><won_num>0</won_num>" +
            own,
        "<date>Tuesday</date><catch_num>0</catch_num><won_num>0</won_num>" + own,
        "<date>2027-01-05</date>" + fifty_one + "<won_num>0</won_num>" + own,
    };
    for (const std::string& reply : faulty) feed(PHPProtocolMgr::MsgDailyBoard, reply);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(failed, static_cast<int>(std::size(faulty)));

    const std::string longName(80, 'x');
    feed(PHPProtocolMgr::MsgDailyBoard,
         "<date>2027-01-05</date><catch_num>2</catch_num>" + place + "<catch1><rank>2</rank><name>" +
             longName +
             "</name><value>90</value></catch1><won_num>1</won_num><won0><rank>1</rank><name>Z&#9;ed</name>"
             "<value>4210</value></won0>" +
             own);
    ASSERT_EQ(shown.size(), 1u);
    const DailyBoard& board = shown[0];
    EXPECT_EQ(board.date, "2027-01-05");
    ASSERT_EQ(board.biggestCatch.size(), 2u);
    EXPECT_EQ(board.biggestCatch[0].name, "Kat");
    EXPECT_EQ(board.biggestCatch[1].name, std::string(DailyBoard::kMostNameBytes, 'x'));
    EXPECT_EQ(board.mostWon[0].name, "Zed") << "control characters are dropped";
    EXPECT_EQ(board.mostWon[0].value, 4210);
    EXPECT_EQ(board.ownCatch.rank, 2);
    EXPECT_EQ(board.ownWon.rank, 0);
}

// The window gets one sum per answer, not one call per group: 700 + 1400 coins and 70 + 140
// diamonds arrive as {2100, 210}. An empty list still reports {0, 0}, while text without a ret
// element causes no call.
TEST_F(ProtocolHandlersTest, CollectedReferralRewardsGoToTheWindowOnlyFromACollectAnswer) {
    std::vector<std::pair<unsigned, unsigned>> collected;
    client_->hooks.giverRewardCollected = [&](unsigned money, unsigned diamonds) {
        collected.emplace_back(money, diamonds);
    };
    feed(PHPProtocolMgr::MsgRewardKeyGiverGet,
         "<ret>0</ret><num>2</num><data0><money>700</money><diamond>70</diamond></data0>"
         "<data1><money>1400</money><diamond>140</diamond></data1>");
    feed(PHPProtocolMgr::MsgRewardKeyGiverGet, "<ret>0</ret><num>0</num>");
    feed(PHPProtocolMgr::MsgRewardKeyGiverGet, "garbage");
    EXPECT_EQ(collected, (std::vector<std::pair<unsigned, unsigned>>{{2100, 210}, {0, 0}}));
}

TEST_F(ProtocolHandlersTest, ActivationQueryAndKeyListReplies) {
    struct Case {
        const char* reply;
        bool before, after;
    } cases[] = {{"<res>0</res>", true, false},
                 {"<res>1</res>", false, true},
                 {"<res>-2</res>", false, true},
                 {"<res>2</res>", false, false},
                 {"<res>-3</res>", true, true}};
    for (const auto& c : cases) {
        LoginGates::get().activationReported = c.before;
        feed(PHPProtocolMgr::MsgQueryActivateGame, c.reply);
        EXPECT_EQ(LoginGates::get().activationReported, c.after) << c.reply;
    }
    feed(PHPProtocolMgr::MsgRewardKeyGive,
         "<ret>0</ret><num>3</num><data0><reward_key>k1</reward_key></data0><data1><reward_key></"
         "reward_key></data1>"
         "<data2><reward_key>k3</reward_key></data2>");
    EXPECT_EQ(ServerNotes::get().rewardKeys, (std::vector<std::string>{"k1", "k3"}));
    feed(PHPProtocolMgr::MsgRewardKeyGive, "<ret>2</ret><num>0</num>");
    EXPECT_EQ(ServerNotes::get().rewardKeys.size(), 2u) << "a refused answer keeps the keys";
}

TEST_F(ProtocolHandlersTest, TheInstallReportWaitsForThreeMinutesAndGoesOutOnce) {
    LoginGates::get().activationReported = false;
    for (int frame = 0; frame < 179 * 60; ++frame) client_->updateOnlineTime(1.0f / 60);
    EXPECT_FALSE(LoginGates::get().activationReported);
    for (int frame = 0; frame < 61; ++frame) client_->updateOnlineTime(1.0f / 60);
    EXPECT_TRUE(LoginGates::get().activationReported);
}

TEST_F(ProtocolHandlersTest, LoginReplyWithoutNameKeepsTheNameAndMinusThreeLogsIn) {
    auto* keychain = PHPKeychainMgr::getInstance();
    keychain->resetAccount();
    phpMsgInfo row;
    keychain->ResponseKeychainLogin(
        row, "<ret>0</ret><user_id>4</user_id><username>abc</username><token>T1</token>");
    EXPECT_EQ(keychain->getUserName(), "abc");
    EXPECT_EQ(PHPProtocolMgr::getInstance()->getToken(), "T1");
    LoginGates::get().loginDone = false;
    keychain->ResponseKeychainLogin(row, "<ret>-3</ret><user_id>9</user_id>");
    EXPECT_EQ(keychain->getUserName(), "abc");
    EXPECT_EQ(keychain->getUserId(), 9);
    EXPECT_TRUE(LoginGates::get().loginDone);
    LoginGates::get().loginDone = false;
    keychain->ResponseKeychainCreate(row, "<ret>0</ret><username></username>");
    EXPECT_TRUE(LoginGates::get().loginDone) << "an empty name ends the sequence";
    LoginGates::get().loginDone = false;
    keychain->ResponseChannelFailed(row, "");
    EXPECT_TRUE(LoginGates::get().loginDone);
    keychain->resetAccount();
}

// What a reply could wrongly grant or change: compared before and after each bad reply.
struct ClientSnapshot {
    unsigned coins, crystals;
    uint32_t rewardTaken, loginDays;
    int dailyTaken, loginCount;
    bool newDay, activationReported;
    std::vector<std::string> keys;
    int giveDone, giveTotal;
    std::string announcement;
    int userId, channel;
    std::string token;
    size_t ads;
    int adActivated;
    std::pair<unsigned, unsigned> rewardEntry5;
    bool innerAdSwitch;
    bool operator==(const ClientSnapshot&) const = default;
};

TEST_F(ProtocolHandlersTest, RepliesLackingTheFieldsTheirHandlerActsOnGrantNothingAndCountAsFailures) {
    using P = PHPProtocolMgr;
    using K = PHPKeychainMgr;
    auto* keychain = K::getInstance();
    auto* data = DataFromServerManager::getInstance();
    auto snapshot = [&] {
        const auto& ads = InnerAdManager::getInstance()->getInnerAdInfos();
        return ClientSnapshot{storage_.getGloabalCurPlayerCoins(),
                              storage_.getGlobalCurPlayerCrystals(),
                              storage_.getPlayerData().loginRewardTaken,
                              storage_.getPlayerData().loginDayCount,
                              ServerNotes::get().dailyLoginRewardTaken,
                              ServerNotes::get().continuousLoginCount,
                              data->isNewDay(),
                              LoginGates::get().activationReported,
                              ServerNotes::get().rewardKeys,
                              ServerNotes::get().rewardGiveDone,
                              ServerNotes::get().rewardGiveTotal,
                              ServerNotes::get().announcementText,
                              keychain->getUserId(),
                              keychain->getChannel(),
                              PHPProtocolMgr::getInstance()->getToken(),
                              ads.size(),
                              ads.empty() ? -1 : ads[0]->activated,
                              data->GetRewardKeyEntry(5),
                              data->GetSwitch(1)};
    };
    int granted = 0;
    client_->hooks.giverRewardCollected = [&](unsigned, unsigned) { ++granted; };
    client_->hooks.exchangeCodeReward = [&](unsigned, unsigned) { ++granted; };
    client_->hooks.playInnerAdReward = [&](unsigned, unsigned) { return ++granted > 0; };
    std::vector<std::string> notices;
    client_->hooks.exchangeCodeNotice = [&](const std::string& text) { notices.push_back(text); };

    // Any reply that is not the script's answer at all, to every script below.
    const std::vector<std::string> strangers = {
        "",
        "Service temporarily unavailable",
        "<html><head><title>Wi-Fi login</title></head><body>Sign in to continue</body></html>",
        std::string("\x1f\x8b\x08\x00\x00\x00", 6),
        "<?xml version=\"1.0\"?>",
    };
    struct Case {
        bool keychain;
        uint32_t id;
        std::vector<std::string> wrong;  // answers of the script's shape that lack or garble a field
        bool endsLogin;                  // the row's failure handler finishes the start-up login
    } cases[] = {
        {false, P::MsgAnnounces, {"<ret>0</ret>"}, false},
        {false,
         P::MsgDailyReward,
         {"<ret>0</ret>", "<is_reward>0</is_reward>", "<continues_counts>1</continues_counts>",
          "<is_reward>no</is_reward><continues_counts>1</continues_counts>",
          "<is_reward>0</is_reward><continues_counts>-1</continues_counts>",
          "<is_reward>0</is_reward><continues_counts>1</continues_counts><wechat_reward>1x</wechat_reward>"},
         false},
        {false, P::MsgQueryActivateGame, {"<ret>0</ret>", "<res></res>", "<res>0.5</res>"}, false},
        {false,
         P::MsgRewardKeyGive,
         {"<num>1</num><data0><reward_key>x</reward_key></data0>", "<ret>0</ret><num>lots</num>"},
         false},
        {false,
         P::MsgRewardKeyGet,
         {"<money>500</money>", "<ret>0</ret><money>-500</money>",
          "<ret>0</ret><diamond>9999999999</diamond>"},
         false},
        {false,
         P::MsgRewardKeyGiverGet,
         {"<ret>0</ret>", "<num>1</num><data0><money>5</money></data0>",
          "<num>1</num><data0><money>-5</money><diamond>1</diamond></data0>"},
         false},
        {false,
         P::MsgCheckRewardGiveGet,
         {"<ret>0</ret>", "<num>1</num><data0><diamond>1</diamond></data0>"},
         false},
        {false,
         P::MsgDataFromServer,
         {"<ret>0</ret>",
          "<switch_num>1</switch_num><switch_num_data0><inner_ad>1</inner_ad></switch_num_data0>",
          "<switch_num>0</switch_num><reward_key_num>1</reward_key_num>"
          "<reward_key_data0><money>9</money></reward_key_data0>",
          "<switch_num>0</switch_num><reward_key_num>1</reward_key_num>"
          "<reward_key_data0><entry>5</entry><money>-9</money></reward_key_data0>"},
         true},
        {true,
         K::MsgKeychainLogin,
         {"<user_id>5</user_id>", "<ret>0</ret>", "<ret>0</ret><user_id>0</user_id>",
          "<ret>0</ret><user_id>5x</user_id><token>T</token>", "<ret>zero</ret><user_id>5</user_id>"},
         true},
        {true, K::MsgKeychainCreate, {"<username>abc</username>"}, true},
        {true, K::MsgGetChannel, {"<channel>default</channel>", "<channel_id>one</channel_id>"}, true},
        {true,
         K::MsgIAQueryApps,
         {"<ret>0</ret>", "<num>1</num><data0><name>no entry</name></data0>",
          "<num>1</num><data0><entry>4</entry><play_second>-20</play_second></data0>"},
         false},
        {true,
         K::MsgIAActiveReward,
         {"<ret>0</ret>", "<num>1</num><data0><entry>3</entry></data0>",
          "<num>1</num><data0><is_reward>0</is_reward></data0>"},
         false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> bodies = strangers;
        bodies.insert(bodies.end(), c.wrong.begin(), c.wrong.end());
        for (const std::string& body : bodies) {
            SCOPED_TRACE(testing::Message()
                         << (c.keychain ? "keychain " : "protocol ") << c.id << ": " << body);
            keychain->resetAccount();
            storage_.getPlayerData().loginRewardTaken = 1;
            storage_.getPlayerData().loginDayCount = 3;
            ServerNotes::get().dailyLoginRewardTaken = 1;
            ServerNotes::get().continuousLoginCount = 3;
            LoginGates::get().activationReported = true;
            ServerNotes::get().rewardKeys = {"mine"};
            ServerNotes::get().announcementText = "old news";
            LoginGates::get().loginDone = false;
            data->reset();
            data->SetRewardKeyEntry(5, 500, 50);
            InnerAdManager::getInstance()->clear();
            InnerAdInfo* app = InnerAdInfo::create();
            app->entry = 3;
            app->reward_type = 5;
            InnerAdManager::getInstance()->add(app);
            granted = 0;
            notices.clear();
            const ClientSnapshot before = snapshot();
            engine::LogCapture logs;
            if (c.keychain)
                keychain->OnResponse(c.id, body);
            else
                feed(c.id, body);
            EXPECT_TRUE(snapshot() == before);
            EXPECT_EQ(granted, 0);
            EXPECT_EQ(LoginGates::get().loginDone, c.endsLogin);
            EXPECT_TRUE(logs.contains("handled as a network failure"));
            if (c.id == P::MsgRewardKeyGet && !c.keychain) {
                EXPECT_EQ(notices,
                          std::vector<std::string>{GameStringManager::getInstance()->getStringByID(171)});
            }
        }
    }
    InnerAdManager::getInstance()->clear();
    keychain->resetAccount();
}

}  // namespace

namespace {

// The result is the smaller of the stated count and the unbroken run of groups starting at 0. With
// data0 and data2 present, the gap at data1 stops the count at 1. A negative or absent count gives
// 0 even when a group exists.
TEST(ReplyDocument, GroupCountStopsAtTheFirstMissingGroup) {
    struct Case {
        const char* reply;
        int groups;
    } cases[] = {{"<num>2</num><data0/><data1/><data2/>", 2},
                 {"<num>5</num><data0/><data1/>", 2},
                 {"<num>2000000000</num>", 0},
                 {"<num>3</num><data0/><data2/>", 1},
                 {"<num>-4</num><data0/>", 0},
                 {"<data0/>", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplyDocument(c.reply).groupCount("num", "data"), c.groups) << c.reply;
}

TEST_F(ProtocolHandlersTest, AHugeListCountCostsOnlyTheGroupsTheReplyHolds) {
    feed(PHPProtocolMgr::MsgRewardKeyGive,
         "<ret>0</ret><num>2000000000</num><data0><reward_key>k1</reward_key></data0>"
         "<data1><reward_key>k2</reward_key></data1>");
    EXPECT_EQ(ServerNotes::get().rewardKeys, (std::vector<std::string>{"k1", "k2"}));

    PHPKeychainMgr::getInstance()->OnResponse(PHPKeychainMgr::MsgIAQueryApps, "<num>111282282</num>");
    EXPECT_TRUE(InnerAdManager::getInstance()->getInnerAdInfos().empty());
}

}  // namespace
