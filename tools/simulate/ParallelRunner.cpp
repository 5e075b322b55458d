#include "simulate/ParallelRunner.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/services/SimpleAudioEngine.h"
#include "simulate/BattleSimulator.h"

namespace {

struct Run {
    std::atomic<long long> done{0};  // shots so far, for the progress line
    bool ok = false;
    SimulationResult result;
};

// The remainder goes one shot each to the first runs: 10 shots over 4 runs give 3, 3, 2 and 2.
// `runs` must not be zero.
long long shotsOfRun(const SimulationOptions& o, int run) {
    return o.shots / o.runs + (run < o.shots % o.runs ? 1 : 0);
}

// One battle in its own singleton scope and private data folder.
void playRun(const SimulationOptions& options, int index, Run& run) {
    char pattern[] = "/tmp/zombies-simulate-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) {
        engine::log(engine::LogLevel::Error, "simulate",
                    "run %d: no data folder under /tmp (check its space)", index);
        return;
    }
    {
        engine::SingletonScope scope;
        engine::SingletonScope::Use use(scope);
        {
            BattleSimulator simulator(options, index, folder);
            if (simulator.init()) {
                run.result = simulator.play(shotsOfRun(options, index),
                                            [&run](long long done) { run.done.store(done); });
                run.ok = true;
            }
        }
        // The scene tree goes while every singleton its nodes reach still stands; then the scope.
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance().clear();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

ParallelRunner::ParallelRunner(SimulationOptions options) : options_(std::move(options)) {}

bool ParallelRunner::run(SimulationResult& result) {
    const int jobs = options_.jobs > 0 ? options_.jobs
                                       : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // What a process has once is set before the threads start.
    engine::setLogLevel(engine::LogLevel::Error);
    engine::SimpleAudioEngine::setSilentMode(true);

    std::deque<Run> runs(static_cast<size_t>(options_.runs));
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int finished = 0;
    int next = 0;
    std::unique_lock lock(mutex);
    while (finished < options_.runs) {
        while (next < options_.runs && running < jobs) {
            ++running;
            threads.emplace_back([&, index = next] {
                playRun(options_, index, runs[static_cast<size_t>(index)]);
                std::lock_guard done(mutex);
                --running;
                ++finished;
                changed.notify_all();
            });
            ++next;
        }
        changed.wait_for(lock, std::chrono::milliseconds(250));
        if (options_.progress) {
            long long done = 0;
            for (const Run& r : runs) done += r.done.load();
            std::fprintf(stderr, "\rsimulate: %lld of %lld shots (%d of %d runs done)   ", done,
                         options_.shots, finished, options_.runs);
        }
    }
    lock.unlock();
    for (std::thread& t : threads) t.join();
    if (options_.progress) std::fprintf(stderr, "\n");

    bool ok = true;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].ok) {
            result.merge(runs[i].result);
        } else {
            std::fprintf(stderr, "simulate: run %zu failed: see its log lines above\n", i);
            ok = false;
        }
    }
    return ok;
}
