#pragma once
// A running battle for the zombie and drop tests: a layer that is a ZombieBattleHost in a running
// scene, a small zombie table, armatures registered in code, the shared save record, statistics
// and configuration singletons pointed at a scratch folder, fixed random seeds and the fixed step.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRandom.h"
#include "app/MTRand.h"
#include "data/BattleSettings.h"
#include "data/GameConfigLoad.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/services/SimpleAudioEngine.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "support/GameSingletons.h"
#include "support/TempFolder.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieBattleHost.h"

namespace zombie_test {

// The battle side of the seam, recording what zombies and drops asked it to show.
class TestBattle : public engine::Layer, public ZombieBattleHost {
public:
    static TestBattle* create() {
        return engine::createWith<TestBattle>([](TestBattle& battle) {
            if (!battle.init()) return false;
            battle.setContentSize(engine::Size(1024, 768));
            return true;
        });
    }

    engine::Node* getBattleNode() override { return this; }
    // The pointer refers into rows, so adding rows later can leave it dangling; fill the table
    // before making zombies. An unknown type gives null.
    const ZombieConfigInfo* findZombieConfig(int type) const override {
        for (const auto& row : rows)
            if (row.zombieType == type) return &row;
        return nullptr;
    }
    int currentWeaponIndex() const override { return weaponIndex; }
    int currentWeaponCost() const override { return weaponCost; }
    engine::Vec2 coinTarget() override { return engine::Vec2(100, 20); }
    engine::Vec2 crystalTarget() override { return engine::Vec2(100, 60); }
    void showCoinBalance(unsigned coins) override { shownCoins.push_back(coins); }
    void showCrystalBalance(unsigned crystals) override { shownCrystals.push_back(crystals); }
    void onDoubleWeaponStart() override { ++doubleStarts; }
    void onDoubleWeaponEnd() override { ++doubleEnds; }
    void playLuckyWheelEntry() override { ++luckyWheels; }
    // Only the payout is kept; a test cannot see the other arguments.
    void openRewardBox(unsigned payout, int, Zombie_Type, Weapon_Type, int) override {
        rewardBoxes.push_back(payout);
    }
    void endQueueWave() override { ++queueWaveEnds; }

    std::vector<ZombieConfigInfo> rows;
    int weaponIndex = 0;
    int weaponCost = 5;
    std::vector<unsigned> shownCoins, shownCrystals, rewardBoxes;
    int doubleStarts = 0, doubleEnds = 0, luckyWheels = 0, queueWaveEnds = 0;
};

// A table row: speed 2, animation speed 1, gold 10, 3 coins of size 2, kill factor 1.
inline ZombieConfigInfo row(int type, int bossFlag = 0) {
    ZombieConfigInfo r;
    r.zombieType = type;
    r.speed = 2.0f;
    r.aniamateSpeed = 1.0f;
    // The half makes truncation visible: cut to 10 first, a reward factor of 2 pays 20, while 10.5
    // x 2 would pay 21.
    r.golds = 10.5f;
    r.bossFlag = bossFlag;
    r.deadPro = 0.8f;
    r.cointsCount = 3;
    r.cryStall = 1;
    r.cryStallCount = 2;
    r.coinSizeType = 2;
    r.scale = 1.0f;
    return r;
}

// The name is pasted in unescaped, so it must not hold quotes or backslashes. The walk lasts 24
// frames at 24 per second, a one-second loop, and the single bone has no displays, so no texture
// is needed.
inline std::string armatureJson(const std::string& name) {
    return R"({"format":"zombies-armature","version":1,"name":")" + name +
           R"(","textures":[],"boundingBox":{"x":-40,"y":0,"width":80,"height":120},
           "bones":[{"name":"body","parent":"","z":0,"x":0,"y":60,"displays":[]}],
           "animations":[{"name":"walk","frameRate":24,"duration":24,"loop":true,"tracks":[]}]})";
}

class ZombieWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SimpleAudioEngine::setSilentMode(true);
        testsupport::resetGameSingletons();
        folder_ = testsupport::makeTempFolder("zombies-zombie");
        engine::FileUtils::getInstance()->setWritablePath(folder_.string() + "/");
        engine::Director::getInstance()->setDesignResolutionSize(1024, 768);
        for (int type = 1; type <= kZombieTypeCount; ++type) {
            std::string error;
            auto data = engine::ArmatureDataManager::parse(armatureJson(Zombie::walkArmatureName(type)),
                                                           "test", error);
            ASSERT_TRUE(data) << error;
            engine::ArmatureDataManager::getInstance()->addArmatureData(data);
        }
        fillConfig();
        storage()->setSaveFolder(folder_.string() + "/");
        storage()->getPlayerData() = PlayerDataNode();
        CurrentMani = 1;
        Apple_Bowb_Range = 200.0f;
        SilkZombieCount = 0;
        GameRandom::seed(7);
        MTRand::getInstance().seed(7);

        scene_ = engine::Scene::create();
        battle = TestBattle::create();
        scene_->addChild(battle);
        for (int type = 1; type <= kZombieTypeCount; ++type)
            battle->rows.push_back(row(type, type >= 21 ? 2 : 0));
        engine::Director::getInstance()->runWithScene(scene_.get());
        step(1.0f / 60.0f);
    }

    void TearDown() override {
        scene_ = nullptr;
        testsupport::resetGameSingletons();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static GameStorageManager* storage() { return GameStorageManager::getInstance(); }
    static GameDataCollectMangager* stats() { return GameDataCollectMangager::getInstance(); }

    // Reward factor 2 for every type at levels 1 to 99; weapon-multiplier keys 1, 10, 100.
    static void fillConfig() {
        GameConfigLoad* config = GameConfigLoad::getInstance();
        // The configuration singleton is not destroyed between tests, so without clearing, the
        // rows would pile up with each SetUp.
        config->DeadProAndRewardVec.clear();
        for (int type = 1; type <= kZombieTypeCount; ++type)
            config->DeadProAndRewardVec.push_back({1, 99, type, 2.0f, 0.5f});
        config->WeaponManiVec = {{1, 0, 0, 0, 1}, {10, 0, 0, 0, 1}, {100, 0, 0, 0, 1}};
        config->TheifCryVec = {{5, 3, 6, 4}, {10, 20, 20, 5}};
    }

    void step(float seconds) {
        // Rounds to the nearest frame: 1.3 seconds gives 78 frames, and less than half a frame
        // gives none.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    // A zombie that has risen and walks (held, so it can be looked at after it is caught).
    engine::RefPtr<Zombie> walker(Zombie_Type type, engine::Vec2 at = engine::Vec2(500, 300),
                                  Zombie_Dir_Type dir = Zombie_Dir_Left,
                                  Zombie_Group_Type group = Zombie_Group_Single, int groupNum = 0) {
        // A failed creation is reported but does not stop the test, which then gets a null pointer
        // back.
        engine::RefPtr<Zombie> zombie(
            Zombie::createGroupZombie(type, battle, at, group, groupNum, dir, 0.3f, 0));
        EXPECT_TRUE(zombie);
        // Time passes for the whole battle, so a zombie made by an earlier call moves on by these
        // 78 frames too.
        step(1.3f);
        return zombie;
    }

    unsigned coins() const { return storage()->getGloabalCurPlayerCoins(); }

    std::filesystem::path folder_;
    engine::RefPtr<engine::Scene> scene_;
    // Not owned here: the scene holds the layer, so the pointer is good only while the scene
    // lives.
    TestBattle* battle = nullptr;
};

}  // namespace zombie_test
