// The package's art in one call, as the programs that skip the loading scene take it: every listed
// sheet and a walk armature for every zombie type, or nothing when the list cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/PackageArt.h"
#include "client/PlistResInfoNode.h"
#include "data/Kest.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/FileUtils.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "progress/ZombieType.h"
#include "support/GameSingletons.h"
#include "support/TempFolder.h"
#include "zombie/Zombie.h"

namespace {

class PackageArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kest::installResourceFilter();
        // Pictures load through a renderer.
        renderer_ = engine::Renderer::createOffscreen(64, 48, engine::RenderBackend::Software);
        ASSERT_TRUE(renderer_);
    }

    void TearDown() override { testsupport::resetGameSingletons(); }

    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(PackageArtTest, LoadsEveryListedSheetAndAWalkArmatureForEveryZombieType) {
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({ZOMBIES_RESOURCES_DIR});
    ASSERT_TRUE(PackageArt::loadAll());

    ASSERT_FALSE(getPlistResInfoList().empty());
    for (const PlistResInfoNode& entry : getPlistResInfoList())
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded(
            files->fullPathForFilename(entry.plistFile)))
            << entry.plistFile;
    // A zombie type whose armature the list leaves out would walk as nothing in a battle.
    for (int type = 1; type <= kZombieTypeCount; ++type)
        EXPECT_NE(engine::ArmatureDataManager::getInstance()->getArmatureData(Zombie::walkArmatureName(type)),
                  nullptr)
            << "zombie type " << type;
}

TEST_F(PackageArtTest, AnUnreadableListLoadsNothing) {
    const auto empty = testsupport::makeTempFolder("zombies-package-art");
    engine::FileUtils::getInstance()->setSearchPaths({empty.string()});
    EXPECT_FALSE(PackageArt::loadAll());
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->size(), 0u);
    EXPECT_EQ(engine::ArmatureDataManager::getInstance()->getArmatureData(Zombie::walkArmatureName(1)),
              nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(empty, ignored);
}

}  // namespace
