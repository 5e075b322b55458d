#include "economy/EconomyDataLoader.h"

#include <filesystem>
#include <string>

#include "data/BattleConfigLoad.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/Kest.h"
#include "engine/core/FileUtils.h"
#include "zombie/DeadProTableLoader.h"

namespace {
constexpr int kAppleRangeSetting = 31;
constexpr int kAnyScene = 1;  // the zombie table is the same for every scene
}  // namespace

void EconomyDataLoader::useFolder(const std::string& folder, bool scrambled, const std::string& key) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Tables in the writable folder win over the package's; a private empty one keeps a player's
    // downloaded updates out of the report.
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "zombies-economy-empty";
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable.string());
    files->setSearchPaths({folder});
    if (!scrambled) return;
    Kest::installResourceFilter();
    if (!key.empty()) Kest::getInstance()->setCharKey(key.c_str());
}

EconomyData EconomyDataLoader::load() {
    const GameConfigLoad config;
    GameSettingInfo& settings = GameSettingInfo::getInstance();
    settings.load();
    const BattleConfigTables battle = BattleConfigLoad::load(kAnyScene, settings, config);

    EconomyData data;
    data.odds = DeadProTableLoader::load(*CsvUtil::sharedCsvUtil(), config);
    data.zombies = battle.zombieConfig;
    data.weapons = config.WeaponBulletVec;
    data.bullets = config.BulletConfigVec;
    data.levels = config.UnlockConfigVec;
    data.appleRange = settings.getFloat(kAppleRangeSetting);
    return data;
}
