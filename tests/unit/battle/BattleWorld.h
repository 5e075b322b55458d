#pragma once
// A running battle on the packaged resources: the scene holder (GameLayer) with the real battle
// layer of scene 1, the package's sheets and armatures, the shared save record, statistics and
// kill odds pointed at a scratch folder, a software renderer, the touch router, the fixed step and
// a fixed seed.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FitScene.h"
#include "app/GameLayer.h"
#include "app/GameSeed.h"
#include "app/UITouchDispatcher.h"
#include "battle/BattleHooks.h"
#include "battle/GameScene.h"
#include "client/PackageArt.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/controls/ControlSlider.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/services/SimpleAudioEngine.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/InstallationFlags.h"
#include "support/GameSingletons.h"
#include "support/TempFolder.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieDeadProManager.h"

namespace battle_test {

namespace fs = std::filesystem;

inline fs::path packageDir() {
    return fs::path(ZOMBIES_BINARY_DIR) / "Resources";
}

class BattleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(packageDir() / "XMLDocuments/Simple_PlistResInfo.xml"))
            GTEST_SKIP() << "build the resources target first";
        engine::SimpleAudioEngine::setSilentMode(true);
        testsupport::resetGameSingletons();
        folder_ = testsupport::makeTempFolder("zombies-battle");
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths({packageDir().string()});
        files->setWritablePath(folder_.string() + "/");
        Kest::installResourceFilter();
        director()->setDesignResolutionSize(1024, 768);
        renderer_ = engine::Renderer::createOffscreen(1024, 768, engine::RenderBackend::Software);
        ASSERT_TRUE(renderer_);
        director()->setFrameRenderer(renderer_.get());
        FitScene::instance()->setDesgin(1024, 768);
        FitScene::instance()->setFactor(1024, 768);
        UITouchDispatcher::getInstance()->init();
        PackageArt::loadAll();
        CsvUtil::sharedCsvUtil()->releaseAllFiles();
        GameConfigLoad::getInstance()
            ->loadConfigFile();  // another test of this program may have read it first
        GameStringManager::getInstance()->init();
        GameSettingInfo::getInstance().load();
        storage()->setSaveFolder(folder_.string() + "/");
        storage()->getPlayerData() = PlayerDataNode();
        // The store outlives the test's folder: forget the installation's marks of earlier tests.
        engine::UserDefault::getInstance()->deleteValueForKey(InstallationFlags::kNoCoolDownRewardKey);
        engine::UserDefault::getInstance()->deleteValueForKey(InstallationFlags::kFirstQueueWaveDoneKey);
        ZombieDeadProManager::getInstance()->init();
        BattleHooks::setFixedSeed(11);
        GameScene::registerBattleLayerFactory();
    }

    void TearDown() override {
        if (folder_.empty()) return;
        holder_ = nullptr;
        scene_ = nullptr;
        testsupport::resetGameSingletons();
        renderer_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Builds the battle of `sceneId` with the player at `level` holding `coins`.
    GameScene* enter(int sceneId = 1, unsigned level = 1, unsigned coins = 1000) {
        // Stored before the layer is created, so that the battle finds this level and these coins
        // while it is being built.
        storage()->setGlobalCurPlayerLevel(level);
        storage()->setGlobalCurPlayerCoins(coins);
        scene_ = engine::Scene::create();
        holder_ = GameLayer::create(sceneId);
        if (!holder_) return nullptr;
        scene_->addChild(holder_.get());
        director()->runWithScene(scene_.get());
        // The caller receives a battle that has already played one fixed step.
        frame();
        return battle();
    }

    // Ends the battle, so that the next enter() builds a fresh one.
    void leave() {
        director()->reset();
        director()->setDesignResolutionSize(1024, 768);
        director()->setFrameRenderer(renderer_.get());
        holder_ = nullptr;
        scene_ = nullptr;
        UITouchDispatcher::getInstance()->ClearAllDelegate();
        UITouchDispatcher::getInstance()->init();
    }

    GameScene* battle() const {
        // Gives null before enter(), after leave(), and when the child with tag 0 is missing or is
        // not a GameScene.
        return holder_ ? dynamic_cast<GameScene*>(holder_->getChildByTag(0)) : nullptr;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static GameStorageManager* storage() { return GameStorageManager::getInstance(); }
    static GameDataCollectMangager* stats() { return GameDataCollectMangager::getInstance(); }
    static void frame() { director()->mainLoop(engine::Director::FIXED_STEP); }
    static void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 3.5 s gives 210 frames and 1.4 s gives 84.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) frame();
    }
    static void tap(const engine::Vec2& at, int id = 1) {
        // Both halves of the touch arrive with no frame between them, so this cannot stand for a
        // held press or a drag.
        director()->getTouchDispatcher()->touchBegan(id, at);
        director()->getTouchDispatcher()->touchEnded(id, at);
    }
    // Taps the button whose automation name is `name` (its centre in world space); false if none.
    bool tapButton(const std::string& name) {
        engine::Node* node = findNamed(scene_.get(), name);
        if (node == nullptr) return false;
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        return true;
    }
    // Searches depth first, a node before its children, and returns the first match; with a
    // duplicate name the later node is not reached. A null root gives null, so tapButton() returns
    // false before enter().
    static engine::Node* findNamed(engine::Node* root, const std::string& name) {
        if (root == nullptr) return nullptr;
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = findNamed(child, name)) return found;
        return nullptr;
    }
    unsigned coins() const { return storage()->getGloabalCurPlayerCoins(); }
    void screenshot(const std::string& name) {
        // Draws the current state before saving, which also moves the battle on by one step; tests
        // that count frames have to include it.
        frame();
        const fs::path out = fs::path(ZOMBIES_BINARY_DIR) / "screenshots";
        fs::create_directories(out);
        renderer_->saveScreenshot((out / name).string());
    }

    fs::path folder_;
    std::unique_ptr<engine::Renderer> renderer_;
    // These references keep the scene and its holder alive between calls, apart from what the
    // director holds.
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<GameLayer> holder_;
};

}  // namespace battle_test
