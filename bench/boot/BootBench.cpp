// The game's boot, headless, against a plain loop over the same files.
//
// BootToMainMenu launches the real game (the one boot sequence, offline, a fresh writable folder,
// the package of this build) on an offscreen renderer and times the local loading work: the
// launch (string tables, guide, sprite-sheet list, effects, sound, the 27 armatures, the save
// file, the tables, the loading sheets) and the first frame, in which the loading scene enters and
// loads the sheets of the menu and the battle. Every file the game read meanwhile is noted. It
// then plays frames until the main menu runs and reports the process's peak memory there.
//
// PlainReadAndDecode reads the same files through the same file layer (descrambled as the game
// reads them) and decodes each the plain way: pictures to pixels, property lists and documents
// with the XML parser, armatures with the JSON parser, tables split into lines. The counter
// boot_over_plain is the boot's local work divided by one such loop: the target is 1.3 at most.
//
//   build/release/bin/bench_boot                              (ZOMBIES_RENDERER=software for the
//                                                              software renderer)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "app/SceneTag.h"
#include "client/GameBoot.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/services/SimpleAudioEngine.h"

namespace {

namespace fs = std::filesystem;

struct BootRecord {
    bool done = false;
    double localSeconds = 0;
    double localCpuSeconds = 0;
    std::vector<std::string> files;  // in first-read order
    std::size_t bytes = 0;
};

BootRecord& record() {
    static BootRecord r;
    return r;
}

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// CPU seconds of the whole process (every thread): on a busy machine the fairer measure.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool atMainMenu() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && !dynamic_cast<engine::TransitionScene*>(running) && running->getTag() == SceneTagMain;
}

void BootToMainMenu(benchmark::State& state) {
    BootRecord& boot = record();
    const fs::path writable = fs::temp_directory_path() / ("bench-boot-" + std::to_string(getpid()));
    fs::remove_all(writable);
    engine::SimpleAudioEngine::setSilentMode(true);
    GameSettings::applyToEngine();  // ZOMBIES_RENDERER picks the renderer, as in the game
    auto renderer = engine::Renderer::createOffscreen(1024, 768, engine::RenderBackend::Auto);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    auto* director = engine::Director::getInstance();
    director->setFrameRenderer(renderer.get());
    std::set<std::string> seen;
    engine::FileUtils::getInstance()->setReadObserver([&](const std::string& path, std::size_t bytes) {
        if (seen.insert(path).second) boot.files.push_back(path);
        boot.bytes += bytes;
    });
    GameBootOptions options;
    options.resourceFolders = {std::string(ZOMBIES_RESOURCES_DIR) + "/"};
    options.writableFolder = writable.string();
    options.offline = true;

    int frames = 0;
    for (auto _ : state) {
        const double start = seconds();
        const double startCpu = cpuSeconds();
        if (!GameBoot::launch(options)) {
            state.SkipWithError(GameBoot::failure().c_str());
            return;
        }
        director->mainLoop(engine::Director::FIXED_STEP);
        boot.localSeconds = seconds() - start;
        boot.localCpuSeconds = cpuSeconds() - startCpu;
        engine::FileUtils::getInstance()->setReadObserver(nullptr);
        for (frames = 1; frames < 60 * 30 && !atMainMenu(); ++frames)
            director->mainLoop(engine::Director::FIXED_STEP);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["local_ms"] = boot.localSeconds * 1000.0;
    state.counters["local_cpu_ms"] = boot.localCpuSeconds * 1000.0;
    state.counters["frames_to_main"] = frames;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["files"] = static_cast<double>(boot.files.size());
    state.counters["MB_read"] = static_cast<double>(boot.bytes) / (1024.0 * 1024.0);
    if (!atMainMenu()) state.SkipWithError("the main menu did not come within 30 s of game time");
    boot.done = true;
    GameBoot::shutdown();
    director->reset();
    director->setFrameRenderer(nullptr);
    fs::remove_all(writable);
}

bool endsWith(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    return text.size() >= s.size() && std::equal(s.rbegin(), s.rend(), text.rbegin());
}

// Reads and decodes one file the plain way; answers a number that depends on the result.
std::size_t readAndDecode(const std::string& path) {
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getFileData(path);
    if (endsWith(path, ".png") || endsWith(path, ".jpg")) {
        engine::Image* image = engine::Image::createWithImageData(bytes, path);
        return image ? static_cast<std::size_t>(image->getWidth()) : 0;
    }
    if (endsWith(path, ".plist") || endsWith(path, ".xml")) {
        tinyxml2::XMLDocument doc;
        doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return doc.RootElement() ? 1 : 0;
    }
    if (endsWith(path, ".ExportJson") || endsWith(path, ".json")) {
        const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        return json.size();
    }
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

void PlainReadAndDecode(benchmark::State& state) {
    const BootRecord& boot = record();
    if (!boot.done || boot.files.empty()) {
        state.SkipWithError("BootToMainMenu must run first (and read files)");
        return;
    }
    double total = 0;
    double totalCpu = 0;
    std::int64_t loops = 0;
    for (auto _ : state) {
        const double start = seconds();
        const double startCpu = cpuSeconds();
        std::size_t sink = 0;
        for (const std::string& path : boot.files) sink += readAndDecode(path);
        benchmark::DoNotOptimize(sink);
        engine::AutoreleasePool::getInstance().clear();
        total += seconds() - start;
        totalCpu += cpuSeconds() - startCpu;
        ++loops;
    }
    const double n = static_cast<double>(std::max<std::int64_t>(loops, 1));
    state.counters["loop_ms"] = total / n * 1000.0;
    state.counters["loop_cpu_ms"] = totalCpu / n * 1000.0;
    state.counters["boot_over_plain"] = boot.localSeconds / (total / n);
    state.counters["boot_over_plain_cpu"] = boot.localCpuSeconds / (totalCpu / n);
}

}  // namespace

BENCHMARK(BootToMainMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadAndDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
