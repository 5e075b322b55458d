#pragma once
// Shared pieces of the progress tests: a scratch folder, a host with a settable up-time that
// records analytics calls, a manual clock, and a small configuration.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/GameConfigLoad.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ManualClock.h"
#include "platform/common/HostBridge.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"
#include "support/GameSingletons.h"
#include "support/TempFolder.h"

namespace progress_test {

inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct TempFolder : testsupport::TempFolder {
    TempFolder() : testsupport::TempFolder("zombies-progress") {}
};

// Answers the up-time from the engine clock and remembers the analytics rewards it was given.
class RecordingHost : public HostBridge {
public:
    std::string getSystemUptime() override {
        return std::to_string(static_cast<long long>(engine::Clock::upTime()));
    }
    void OnRewardVirtualCurrency(double amount, const std::string& reason) override {
        rewards.emplace_back(amount, reason);
    }
    std::vector<std::pair<double, std::string>> rewards;
};

// Scenes 1 to 12; ring r holds missions r*100+1 and r*100+2; one reward row per zombie type for
// levels 1 to 10 with factor type + 0.5.
inline void fillConfig(GameConfigLoad& config) {
    config.SenceInfoVec.clear();
    config.MissionTemplateMap.clear();
    config.DeadProAndRewardVec.clear();
    for (int scene = 1; scene <= 12; ++scene) {
        SenceInfo info;
        info.sceneId = scene;
        config.SenceInfoVec.push_back(info);
    }
    for (int ring = 1; ring <= 15; ++ring) {
        for (int k = 1; k <= 2; ++k) {
            MissionTemplate m;
            m.id = ring * 100 + k;
            m.ring = ring;
            m.timeLimit = 90;
            m.base = 5;
            m.coinFactor = 0.01f;
            m.scale = 1.0f;
            m.targetType[0] = 2;
            m.targetCount[0] = ring;
            config.MissionTemplateMap[ring].push_back(m);
        }
    }
    for (int type = 1; type <= 29; ++type) {
        DeadProAndRewardInfo row;
        row.minLevel = 1;
        row.maxLevel = 10;
        row.zombieType = type;
        row.rewardFactor = static_cast<float>(type) + 0.5f;
        config.DeadProAndRewardVec.push_back(row);
    }
}

// The world the storage manager runs in: a scratch writable folder, the fixture documents, a
// manual clock and a recording host.
class ProgressWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::install(&clock);
        auto owned = std::make_unique<RecordingHost>();
        host = owned.get();
        PlatformUtility::setHostBridge(std::move(owned));
        testsupport::resetGameSingletons();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({std::string(ZOMBIES_SOURCE_DIR) + "/tests/unit/progress/fixtures/"});
        files->setWritablePath(folder.str());
        fillConfig(config);
    }
    void TearDown() override {
        testsupport::resetGameSingletons();
        PlatformUtility::setHostBridge(nullptr);
        engine::Clock::install(nullptr);
    }

    std::filesystem::path savePath() const { return folder.path() / "PlayerDataFile.flist"; }

    TempFolder folder;
    engine::ManualClock clock{0.0, 1.7e9, 5000.0};
    RecordingHost* host = nullptr;
    GameConfigLoad config;
};

}  // namespace progress_test
