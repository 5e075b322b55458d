// Background and foreground, the main menu's back key and leaving the game, and the per-frame
// global node, on the real boot sequence.
#include <fstream>
#include <iterator>

#include "BootFixture.h"
#include "ZombiesConfig.h"
#include "client/GlobalUpdateNode.h"
#include "effects/SoundManager.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/LogCapture.h"
#include "engine/services/UserDefault.h"
#include "platform/common/PlatformUtility.h"
#include "progress/GameStorageManager.h"
#include "progress/PlayerDataFile.h"
#include "screens/MainScene.h"

namespace {

class Lifecycle : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        ASSERT_TRUE(boot());
        ASSERT_LT(runUntil(onMainMenu, 8), 8);
    }
    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
    static bool backKey() {
        return engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(
            engine::KeypadDispatcher::Key::Back);
    }
    PlayerDataFile::Parsed savedRecord() const {
        std::ifstream in(dataDir_ / "PlayerDataFile.flist", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return PlayerDataFile::parse(bytes, zombies::config::kResourceKey);
    }
};

}  // namespace

TEST_F(Lifecycle, BackgroundSavesAndForegroundRestoresTheMenuMusic) {
    GameStorageManager::getInstance()->setGlobalCurPlayerCoins(777);
    GameBoot::enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    const PlayerDataFile::Parsed saved = savedRecord();
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.record.coins.getInt(), 777);
    EXPECT_NEAR(saved.record.offlineTime.getInt(), PlatformUtility::GetSystemUptime(), 2);

    GameBoot::enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_NE(audio()->getBackgroundMusicPath().find(SoundManager::backgroundFile(Background_Login)),
              std::string::npos);
}

TEST_F(Lifecycle, BackKeyAsksOnceAndConfirmingEndsWithTheSaveWritten) {
    GameStorageManager::getInstance()->setGlobalCurPlayerCoins(4321);
    EXPECT_TRUE(backKey());
    runFor(0.5);
    auto* menu = dynamic_cast<MainScene*>(Client::getInstance()->windows().mainMenuLayer);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getChildByTag(MainScene::kTagExitQuestion), nullptr);
    EXPECT_TRUE(Client::getInstance()->scenes().backKeyBusy);
    backKey();  // a second press while the question is open does nothing
    frame();
    int boxes = 0;
    for (engine::Node* child : menu->getChildren()) boxes += child->getTag() == MainScene::kTagExitQuestion;
    EXPECT_EQ(boxes, 1);

    // The menu below takes no touch while the question is open.
    EXPECT_FALSE(tap("main.settings") && findNamed("box.ok") == nullptr);
    ASSERT_TRUE(tap("box.ok"));
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
    EXPECT_FALSE(Client::getInstance()->scenes().backKeyBusy);
    GameBoot::shutdown();
    const PlayerDataFile::Parsed saved = savedRecord();
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.record.coins.getInt(), 4321);
    // The statistics and the kill-odds rule state went to the user-default store on the way out.
    engine::UserDefault store((dataDir_ / "UserDefault.xml").string());
    EXPECT_TRUE(store.hasKey("lastOffLineTime"));
    EXPECT_TRUE(store.hasKey("runTime"));
}

TEST_F(Lifecycle, CancellingTheExitQuestionClosesItAndFreesTheBackKey) {
    backKey();
    runFor(0.5);  // the box scales in
    ASSERT_TRUE(tap("box.cancel"));
    runFor(1);  // the box shrinks away
    EXPECT_EQ(findNamed("box.ok"), nullptr);
    EXPECT_FALSE(Client::getInstance()->scenes().backKeyBusy);
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    backKey();
    frame();
    EXPECT_NE(findNamed("box.ok"), nullptr);
}

TEST_F(Lifecycle, NewsWindowIsAskedForOnlyAtTheFirstVisitOfARun) {
    engine::LogCapture log;
    Client::getInstance()->StartSceneWithState(SceneTagMain);
    runFor(4);
    EXPECT_FALSE(log.contains("MainScene::openNewsCenterCallBack 0"));
    EXPECT_TRUE(Client::getInstance()->windows().newsShown);
}

TEST_F(Lifecycle, EveryReturnToTheForegroundOnTheMenuShowsTheNewsOnce) {
    auto* menu = dynamic_cast<MainScene*>(Client::getInstance()->windows().mainMenuLayer);
    ASSERT_NE(menu, nullptr);
    auto newsWindows = [menu] {
        int open = 0;
        for (engine::Node* child : menu->getChildren()) open += child->getTag() == MainScene::kTagNewsCenter;
        return open;
    };
    runFor(1.5);  // the first visit's news
    ASSERT_EQ(newsWindows(), 1);
    GameBoot::enterBackground();
    GameBoot::enterForeground();
    runFor(1);
    EXPECT_EQ(newsWindows(), 1) << "the news already open is not opened a second time";
    ASSERT_TRUE(tap("window.close"));
    runFor(1);
    ASSERT_EQ(newsWindows(), 0);
    GameBoot::enterBackground();
    GameBoot::enterForeground();
    runFor(1);
    EXPECT_EQ(newsWindows(), 1) << "coming back to the menu shows the announcement again";
}

TEST_F(Lifecycle, ActivationReportGoesOutOnceAfterThreeMinutesWhenTheServerAsks) {
    Client* client = Client::getInstance();
    GlobalUpdateNode* node = client->getGlobalUpdateNode();
    ASSERT_NE(node, nullptr);
    client->gates().activationReported = false;  // the server answered "not activated yet"
    gfOnlineTime = 0;
    for (int i = 0; i < 179 * 60; ++i) node->update(engine::Director::FIXED_STEP);
    EXPECT_FALSE(client->gates().activationReported);
    for (int i = 0; i < 2 * 60; ++i) node->update(engine::Director::FIXED_STEP);
    EXPECT_TRUE(client->gates().activationReported);
}

namespace {
struct BattleMusic {
    int scene;
    BackgroundSoundType track;
};
class ForegroundInBattle : public Lifecycle, public ::testing::WithParamInterface<BattleMusic> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Scenes, ForegroundInBattle,
                         ::testing::Values(BattleMusic{1, Background_Sence1},
                                           BattleMusic{2, Background_Sence2},
                                           BattleMusic{5, Background_Sence1}));

TEST_P(ForegroundInBattle, ComingBackPlaysTheTrackOfTheBattleScene) {
    Client* client = Client::getInstance();
    client->scenes().selectedSceneId = GetParam().scene;
    client->StartSceneWithState(SceneTagBattle);
    ASSERT_LT(
        runUntil([client] { return runningTag() == SceneTagBattle && client->windows().battleLayer; }, 3), 3);
    GameBoot::enterBackground();
    audio()->stopBackgroundMusic();
    GameBoot::enterForeground();
    EXPECT_NE(audio()->getBackgroundMusicPath().find(SoundManager::backgroundFile(GetParam().track)),
              std::string::npos)
        << audio()->getBackgroundMusicPath();
}
