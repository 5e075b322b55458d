// The controller's scene flow over the real package: the loading gates, the curtain, the switch to
// the main menu, scene states that cannot be shown, and a package that cannot be read.
#include <fstream>

#include "BootFixture.h"
#include "app/GameLayer.h"
#include "app/UITouchDispatcher.h"
#include "battle/GameScene.h"
#include "client/GameLoadResScene.h"
#include "effects/GameEffectManager.h"
#include "engine/core/LogCapture.h"
#include "screens/MainScene.h"
#include "screens/MainWindow.h"

namespace {

GameLoadResScene* loader() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GameLoadResScene*>(scene->getChildren().empty() ? nullptr
                                                                                : scene->getChildren()[0])
                 : nullptr;
}

}  // namespace

TEST_F(BootTest, OfflineFirstStartReachesTheMainMenuAfterTheCurtain) {
    ASSERT_TRUE(boot());
    frame();
    ASSERT_EQ(runningTag(), SceneTagLoadRes);
    GameLoadResScene* loading = loader();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isAnimationsRegistered());
    EXPECT_TRUE(loading->isEntered());
    EXPECT_TRUE(Client::getInstance()->gates().resCheckDone && Client::getInstance()->gates().loginDone);

    // The runner crosses in 2.4 s; the curtain opens and 0.5 s later the 1.1 s fade starts.
    const double runnerDone =
        runUntil([] { return GameEffectManager::getInstance()->isLoadingAnimDone(); }, 5);
    EXPECT_NEAR(runnerDone, 2.4, 0.05);
    const double menu = runUntil(onMainMenu, 5);
    EXPECT_LT(menu, 2.0);
    EXPECT_EQ(Client::getInstance()->scenes().sceneState, SceneTagMain);

    auto* scene = dynamic_cast<MainScene*>(Client::getInstance()->windows().mainMenuLayer);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getMainWindow(), nullptr);
    for (const char* name : {"main.start", "main.freecoins", "main.contact", "main.news", "main.settings"}) {
        EXPECT_NE(findNamed(name), nullptr) << name;
    }
}

TEST_F(BootTest, LoadingWaitsForTheServerGatesWhenTheNetworkIsUsable) {
    ASSERT_TRUE(boot());
    Client* client = Client::getInstance();
    // A network that answers nothing yet: both server gates closed, within the scene's wait for the
    // server once the loading animation is done (2.4 s).
    client->gates().resCheckDone = false;
    client->gates().loginDone = false;
    runFor(2.5);
    EXPECT_EQ(runningTag(), SceneTagLoadRes);
    EXPECT_TRUE(GameEffectManager::getInstance()->isLoadingAnimDone());
    client->gates().loginDone = true;
    runFor(0.2);
    EXPECT_EQ(runningTag(), SceneTagLoadRes) << "the resource check is still open";
    // The resource check answers "nothing to download" through the controller.
    client->NeedDownloadRes(false);
    EXPECT_TRUE(client->gates().resCheckDone);
    EXPECT_LT(runUntil(onMainMenu, 3), 3);
}

TEST_F(BootTest, ServerThatIsDownOpensTheGatesAndTheMenuFollows) {
    options_.offline = false;
    options_.serverAddress = "http://127.0.0.1:9/";  // discard port: nothing listens
    ASSERT_TRUE(boot());
    EXPECT_TRUE(Client::getInstance()->gates().netUsable);
    EXPECT_LT(runUntil(onMainMenu, 20), 20);
}

TEST_F(BootTest, SceneStatesThatCannotBeShownLeaveTheRunningScene) {
    ASSERT_TRUE(boot());
    ASSERT_LT(runUntil(onMainMenu, 8), 8);
    engine::LogCapture log;
    Client::getInstance()->StartSceneWithState(7);
    EXPECT_TRUE(log.contains("Error scene tag:7"));
    EXPECT_EQ(Client::getInstance()->scenes().sceneState, SceneTagMain);

    GameLayer::setBattleLayerFactory(nullptr);  // a build without its battle
    Client::getInstance()->StartSceneWithState(SceneTagBattle);
    runFor(2);
    EXPECT_EQ(runningTag(), SceneTagMain);
    EXPECT_EQ(Client::getInstance()->scenes().sceneState, SceneTagBattle);  // only the state is recorded
}

TEST_F(BootTest, EveryScenesSwitchClearsTheTouchRouter) {
    ASSERT_TRUE(boot());
    ASSERT_LT(runUntil(onMainMenu, 8), 8);
    GameLayerBase* root = Client::getInstance()->scenes().mainLayer;
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isRouterRegistered());
    Client::getInstance()->StartSceneWithState(SceneTagMain);
    EXPECT_FALSE(root->isRouterRegistered());
    EXPECT_LT(
        runUntil([root] { return onMainMenu() && Client::getInstance()->scenes().mainLayer != root; }, 3), 3);
}

TEST_F(BootTest, PackageWithoutItsSpriteSheetListEndsWithOneLineNamingTheFile) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "no-package";
    std::filesystem::create_directories(empty);
    options_.resourceFolders = {empty.string() + "/"};
    EXPECT_FALSE(boot());
    EXPECT_EQ(GameBoot::exitStatus(), 1);
    EXPECT_NE(GameBoot::failure().find("XMLDocuments/Simple_PlistResInfo.xml"), std::string::npos);
}

TEST_F(BootTest, DamagedSaveFileIsKeptAsideAndTheMenuStillOpens) {
    {
        std::ofstream damaged(dataDir_ / "PlayerDataFile.flist", std::ios::binary);
        damaged << "not a save file at all";
    }
    ASSERT_TRUE(boot());
    EXPECT_LT(runUntil(onMainMenu, 8), 8);
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "PlayerDataFile.flist.damaged"));
}

TEST_F(BootTest, BattleStartsFromTheMenuAndLeavingItReturnsToTheMenu) {
    ASSERT_TRUE(boot());
    ASSERT_LT(runUntil(onMainMenu, 8), 8);
    Client* client = Client::getInstance();
    client->scenes().selectedSceneId = 1;
    client->StartSceneWithState(SceneTagBattle);
    ASSERT_LT(
        runUntil([client] { return runningTag() == SceneTagBattle && client->windows().battleLayer; }, 3), 3);
    EXPECT_EQ(client->scenes().battleSceneId, 1);
    EXPECT_EQ(client->scenes().gameLayer, client->windows().battleLayer);

    // The battle leaves as its back key does.
    dynamic_cast<GameScene*>(client->windows().battleLayer)->BackToMainScene();
    EXPECT_LT(runUntil(onMainMenu, 3), 3);
    runFor(3);
    EXPECT_TRUE(onMainMenu()) << "the player stays on the menu";
    EXPECT_EQ(client->windows().battleLayer, nullptr);
    EXPECT_FALSE(client->scenes().backToSceneSelect) << "the scene selection was asked for on entering";
}

TEST_F(BootTest, UnwritableDataFolderStillReachesTheMenu) {
    // A folder below a plain file can never be created, whoever runs the test.
    const std::filesystem::path blocker = dataDir_ / "blocker";
    std::ofstream(blocker) << "a file where the data folder should go";
    options_.writableFolder = (blocker / "zombies").string();
    ASSERT_TRUE(boot());
    EXPECT_LT(runUntil(onMainMenu, 8), 8);
    GameBoot::enterBackground();  // saving fails quietly
    GameBoot::enterForeground();
    EXPECT_TRUE(onMainMenu());
}

TEST_F(BootTest, DamagedSpriteSheetsStillLeadToTheMenu) {
    // A folder searched before the package holds broken copies of the loading and menu sheets.
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "broken";
    for (const char* sheet : {"UIElement/Loading/LoadingRes.plist", "UIElement/UIpng/MainMenuRes.plist"}) {
        std::filesystem::create_directories((broken / sheet).parent_path());
        std::ofstream(broken / sheet) << "<plist><dict><key>frames</key>";
    }
    options_.resourceFolders.insert(options_.resourceFolders.begin(), broken.string() + "/");
    engine::LogCapture log;
    ASSERT_TRUE(boot());
    EXPECT_LT(runUntil(onMainMenu, 8), 8);
    EXPECT_TRUE(log.contains("UIElement/Loading/LoadingRes.plist"));
}
