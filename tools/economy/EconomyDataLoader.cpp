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
    data.appleRange = settings.getFloat(GameSetting::AppleBombRange);
    data.hits = measuredHits();
    data.crowd = measuredCrowd();
    return data;
}

std::map<int, PatternHits> EconomyDataLoader::measuredHits() {
    // Measured with `simulate --bot nearest --weapon COST --level 16 --coins 200000 --returning
    // --shots 120000` on scene 1: the share bursting and the draws per burst from its bullet lines,
    // the pay factor so that the base return here matches the run's base phase. Spread bullets fly
    // past their target, and a burst high on a tall zombie leaves its feet outside the blast.
    // Remeasure after changing a pattern, a spread, a blast or the crowd, and rerun `economy
    // --calibrate`.
    return {
        {1, {0.994f, 1.121f, 0.890f}},  // one bullet
        {2, {0.913f, 1.516f, 0.953f}},  // two side by side
        {3, {0.709f, 1.424f, 0.970f}},  // two in a fan
        {4, {0.867f, 1.515f, 0.990f}},  // three side by side
        {5, {0.602f, 1.418f, 1.028f}},  // three in a fan
        {7, {0.508f, 1.388f, 1.043f}},  // four
    };
}

std::map<int, float> EconomyDataLoader::measuredCrowd() {
    // The plant of cost 10 fired alone (`simulate --weapon 10 --coins 200000 --returning --shots
    // 80000`) at levels 35 and 56 against level 16: the base return of the battle over the tool's.
    // The upper ranges' zombies are half as likely to fall for three times the coins, so the
    // field fills up (bullets burst 15 % more often and draw 6 % more per burst at level 56).
    return {{1, 1.0f}, {31, 1.164f}, {51, 1.600f}};
}
