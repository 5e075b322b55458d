// A full save of a seasoned player's record: 20 air-strike cards and 12 scenes of 15 missions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ZombiesConfig.h"
#include "data/GameConfigLoad.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "progress/GameStorageManager.h"
#include "progress/PlayerDataFile.h"
#include "support/TempFolder.h"

namespace {

void fillConfig(GameConfigLoad& config) {
    config.SenceInfoVec.clear();
    config.MissionTemplateMap.clear();
    for (int scene = 1; scene <= 12; ++scene) {
        SenceInfo info;
        info.sceneId = scene;
        config.SenceInfoVec.push_back(info);
    }
    for (int ring = 1; ring <= 15; ++ring) {
        for (int k = 1; k <= 4; ++k) {
            MissionTemplate m;
            m.id = ring * 100 + k;
            m.ring = ring;
            m.timeLimit = 120;
            m.base = 10;
            m.coinFactor = 0.01f;
            m.scale = 2.0f;
            m.targetType[0] = 2;
            m.targetCount[0] = 5;
            config.MissionTemplateMap[ring].push_back(m);
        }
    }
}

// Removes the scratch folder after the manager's last save at destruction.
struct ScratchFolder {
    ScratchFolder() : path(testsupport::makeTempFolder("zombies-savebench").string()) {}
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

struct SeasonedPlayer {
    SeasonedPlayer() {
        engine::setLogLevel(engine::LogLevel::Warn);
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZOMBIES_SOURCE_DIR) + "/assets/"});
        fillConfig(config);
        manager.setConfig(&config);
        manager.setSaveFolder(folder + "/");
        manager.init();
        manager.setGlobalCurPlayerCoins(2500000);
        manager.setGlobalCurPlayerLevel(42);
        for (int i = 0; i < 20; ++i) manager.addSpecialSkillInfoToVec(1 + i % 3, 0, 10 * (i + 1), i % 2);
        for (int i = 1; i < 12; ++i) manager.getGlobalBufferSceneUnlockTimePoint()[i] = engine::Clock::now();
    }
    ScratchFolder scratch;
    const std::string& folder = scratch.path;
    GameConfigLoad config;
    GameStorageManager manager;
};

SeasonedPlayer& player() {
    static SeasonedPlayer p;
    return p;
}

// Building the header and scrambled body in memory: the CPU part of a save.
void BM_BuildSaveFile(benchmark::State& state) {
    SeasonedPlayer& p = player();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> file = PlayerDataFile::build(p.manager.getPlayerData(),
                                                          p.manager.getMissionManager()->getDailyMissions(),
                                                          zombies::config::kResourceKey);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildSaveFile);

// SavePlayerData end to end: expiry pass, build, temporary file, fsync, rename, folder sync.
void BM_SavePlayerData(benchmark::State& state) {
    SeasonedPlayer& p = player();
    for (auto _ : state) {
        if (!p.manager.SavePlayerData()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePlayerData)->Unit(benchmark::kMicrosecond);

// Reading the same file back (the start-up load).
void BM_ParseSaveFile(benchmark::State& state) {
    SeasonedPlayer& p = player();
    const std::vector<uint8_t> file =
        PlayerDataFile::build(p.manager.getPlayerData(), p.manager.getMissionManager()->getDailyMissions(),
                              zombies::config::kResourceKey);
    for (auto _ : state) {
        PlayerDataFile::Parsed parsed = PlayerDataFile::parse(file, zombies::config::kResourceKey);
        benchmark::DoNotOptimize(parsed.ok);
    }
}
BENCHMARK(BM_ParseSaveFile);

}  // namespace
