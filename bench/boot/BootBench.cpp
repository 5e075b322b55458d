// The game's boot, headless, against a plain loop over the same files, each cold in a process of
// its own and the two alternating, so the load of a shared machine reaches both alike.
//
// A boot (the program run as `bench_boot --boot-once LIST`) launches the real game (the one boot
// sequence, offline, a fresh writable folder, the package of this build) on an offscreen renderer
// and times the local loading work: the launch (string tables, guide, sprite-sheet list, effects,
// sound, the 27 armatures, the save file, the tables, the loading sheets) and the first frame, in
// which the loading scene enters and loads the sheets of the menu and the battle. Every file the
// game read meanwhile goes to LIST. It then plays frames until the main menu runs and reports the
// process's peak memory there.
//
// A plain loop (`bench_boot --plain-once LIST`) reads the same files through the same file layer
// (descrambled as the game reads them) and decodes each the plain way once: pictures to pixels,
// property lists and documents with the XML parser, armatures with the JSON parser, tables split
// into lines.
//
// BootAgainstPlain runs boot, plain, boot, plain ... (one round an iteration) and reports the sums'
// ratios: boot_over_plain (wall) and boot_over_plain_cpu (CPU of every thread: the fairer measure
// on a busy machine). The target is 1.3 at most.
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
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "app/SceneTag.h"
#include "client/GameBoot.h"
#include "data/Kest.h"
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

// One boot to the main menu; prints "local_ms local_cpu_ms frames peak_rss_MB files MB_read" and
// writes the files it read to `listPath`. Answers the exit status.
int bootOnce(const std::string& listPath) {
    BootRecord& boot = record();
    const fs::path writable = fs::temp_directory_path() / ("bench-boot-" + std::to_string(getpid()));
    fs::remove_all(writable);
    engine::SimpleAudioEngine::setSilentMode(true);
    GameSettings::applyToEngine();  // ZOMBIES_RENDERER picks the renderer, as in the game
    auto renderer = engine::Renderer::createOffscreen(1024, 768, engine::RenderBackend::Auto);
    if (!renderer) {
        std::fprintf(stderr, "bench_boot: no offscreen renderer\n");
        return 1;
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

    const double start = seconds();
    const double startCpu = cpuSeconds();
    if (!GameBoot::launch(options)) {
        std::fprintf(stderr, "bench_boot: %s\n", GameBoot::failure().c_str());
        return 1;
    }
    director->mainLoop(engine::Director::FIXED_STEP);
    boot.localSeconds = seconds() - start;
    boot.localCpuSeconds = cpuSeconds() - startCpu;
    engine::FileUtils::getInstance()->setReadObserver(nullptr);
    int frames = 1;
    for (; frames < 60 * 30 && !atMainMenu(); ++frames) director->mainLoop(engine::Director::FIXED_STEP);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const bool reached = atMainMenu();
    GameBoot::shutdown();
    director->reset();
    director->setFrameRenderer(nullptr);
    fs::remove_all(writable);
    if (!reached) {
        std::fprintf(stderr, "bench_boot: the main menu did not come within 30 s of game time\n");
        return 1;
    }
    std::ofstream list(listPath, std::ios::trunc);
    for (const std::string& file : boot.files) list << file << "\n";
    std::printf("%f %f %d %f %zu %f\n", boot.localSeconds * 1000.0, boot.localCpuSeconds * 1000.0, frames,
                static_cast<double>(usage.ru_maxrss) / 1024.0, boot.files.size(),
                static_cast<double>(boot.bytes) / (1024.0 * 1024.0));
    return list.flush() ? 0 : 1;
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

// One plain loop over the files in `listPath`; prints "loop_ms loop_cpu_ms".
int plainOnce(const std::string& listPath) {
    engine::FileUtils::getInstance()->setSearchPaths({std::string(ZOMBIES_RESOURCES_DIR) + "/"});
    Kest::installResourceFilter();  // the package's files are read descrambled, as the game reads them
    std::ifstream list(listPath);
    std::vector<std::string> files;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) files.push_back(line);
    if (files.empty()) {
        std::fprintf(stderr, "bench_boot: no files in %s\n", listPath.c_str());
        return 1;
    }
    const double start = seconds();
    const double startCpu = cpuSeconds();
    std::size_t sink = 0;
    for (const std::string& path : files) sink += readAndDecode(path);
    benchmark::DoNotOptimize(sink);
    engine::AutoreleasePool::getInstance().clear();
    std::printf("%f %f\n", (seconds() - start) * 1000.0, (cpuSeconds() - startCpu) * 1000.0);
    return 0;
}

// Runs this program with `mode` and the list and reads the numbers it prints; empty on failure.
std::vector<double> runChild(const std::string& self, const char* mode, const std::string& listPath) {
    const std::string command = "'" + self + "' " + mode + " '" + listPath + "' 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return {};
    std::vector<double> numbers;
    double value = 0;
    while (std::fscanf(child, "%lf", &value) == 1) numbers.push_back(value);
    return pclose(child) == 0 ? numbers : std::vector<double>{};
}

std::string& selfPath() {
    static std::string path;
    return path;
}

void BootAgainstPlain(benchmark::State& state) {
    const std::string listPath =
        (fs::temp_directory_path() / ("bench-boot-files-" + std::to_string(getpid()))).string();
    double bootMs = 0, bootCpuMs = 0, plainMs = 0, plainCpuMs = 0;
    std::vector<double> last;
    for (auto _ : state) {
        last = runChild(selfPath(), "--boot-once", listPath);
        const std::vector<double> plain = runChild(selfPath(), "--plain-once", listPath);
        if (last.size() < 6 || plain.size() < 2) {
            state.SkipWithError("a boot or a plain loop failed: run bench_boot --boot-once LIST to see why");
            break;
        }
        bootMs += last[0];
        bootCpuMs += last[1];
        plainMs += plain[0];
        plainCpuMs += plain[1];
    }
    fs::remove(listPath);
    if (last.size() < 6) return;
    const double n = static_cast<double>(state.iterations());
    state.counters["local_ms"] = bootMs / n;
    state.counters["local_cpu_ms"] = bootCpuMs / n;
    state.counters["loop_ms"] = plainMs / n;
    state.counters["loop_cpu_ms"] = plainCpuMs / n;
    state.counters["boot_over_plain"] = bootMs / plainMs;
    state.counters["boot_over_plain_cpu"] = bootCpuMs / plainCpuMs;
    state.counters["frames_to_main"] = last[2];
    state.counters["peak_rss_MB"] = last[3];
    state.counters["files"] = last[4];
    state.counters["MB_read"] = last[5];
}

}  // namespace

BENCHMARK(BootAgainstPlain)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--boot-once") return bootOnce(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--plain-once") return plainOnce(argv[2]);
    selfPath() = fs::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
