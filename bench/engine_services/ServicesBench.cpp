#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/controls/TableView.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/UserDefault.h"

using namespace engine;

namespace {

// A walking figure like the game's: seven bones, every one animated over 24 frames.
std::shared_ptr<ArmatureData> walkingFigure() {
    auto data = std::make_shared<ArmatureData>();
    data->name = "BenchWalk";
    data->boundingBox = Rect(-40, 0, 80, 140);
    const char* names[] = {"body", "head", "armFront", "armBack", "legFront", "legBack", "hat"};
    const int parents[] = {-1, 0, 0, 0, 0, 0, 1};
    ArmatureAnimationData walk;
    walk.name = "walk";
    walk.duration = 24;
    for (int i = 0; i < 7; ++i) {
        ArmatureBoneData bone;
        bone.name = names[i];
        bone.parent = parents[i];
        bone.setup.y = i == 0 ? 60.0f : 20.0f;
        bone.setup.z = i;
        data->bones.push_back(bone);
        ArmatureTrack track;
        track.bone = i;
        for (int key = 0; key <= 24; key += 6) {
            ArmatureKeyFrame frame;
            frame.frame = key;
            frame.pose = bone.setup;
            frame.pose.rotation = (key % 12 == 0) ? 0.0f : 15.0f;
            track.frames.push_back(frame);
        }
        walk.tracks.push_back(track);
    }
    data->animations.push_back(walk);
    return data;
}

void BM_ArmatureCrowdFrame(benchmark::State& state) {
    setLogLevel(LogLevel::Error);
    Director* director = Director::getInstance();
    director->reset();
    ArmatureDataManager::getInstance()->addArmatureData(walkingFigure());
    RefPtr<Scene> scene(Scene::create());
    for (int i = 0; i < state.range(0); ++i) {
        Armature* armature = Armature::create("BenchWalk");
        armature->setPosition(Vec2(static_cast<float>(i * 13 % 1024), static_cast<float>(i * 7 % 768)));
        armature->getAnimation()->playByIndex(0);
        armature->getAnimation()->setSpeedScale(0.8f + static_cast<float>(i % 5) * 0.1f);
        scene->addChild(armature);
    }
    director->runWithScene(scene.get());
    for (auto _ : state) director->mainLoop(Director::FIXED_STEP);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    scene = nullptr;
    director->reset();
    ArmatureDataManager::destroyInstance();
}
BENCHMARK(BM_ArmatureCrowdFrame)->Arg(30)->Arg(120);

void BM_UserDefaultFlush(benchmark::State& state) {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("bench-userdefault-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        UserDefault store(folder + "/UserDefault.xml");
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < state.range(0); ++k) store.setIntegerForKey("key" + std::to_string(k), round);
            store.flush();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UserDefaultFlush)->Arg(40)->Unit(benchmark::kMicrosecond);

class Rows : public TableViewDataSource {
public:
    Size cellSizeForTable(TableView*) override { return Size(300, 40); }
    unsigned numberOfCellsInTableView(TableView*) override { return 1000; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

void BM_TableViewScrollStep(benchmark::State& state) {
    Director::getInstance()->reset();
    Rows rows;
    RefPtr<TableView> table(TableView::create(&rows, Size(300, 400)));
    table->reloadData();
    float offset = table->getContentOffset().y;
    for (auto _ : state) {
        offset += 13.0f;
        if (offset > 0.0f) offset = -39600.0f;
        table->setContentOffset(Vec2(0, offset));
    }
    table = nullptr;
    Director::getInstance()->reset();
}
BENCHMARK(BM_TableViewScrollStep);

}  // namespace
