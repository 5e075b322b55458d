// The engine's sprite path against a plain loop on the same backend, drawn offscreen at 1024 x 768
// (the scene: SpriteScene.h):
//   Sprites/<backend>/<n>      n sprites moving every frame (whole pixels, unscaled, so both sides
//                              sample nearest): an engine frame (sprites in a batch node, begin /
//                              visit / end) and a plain frame alternate, each timed on its own.
//                              Counters: engine_ms, plain_ms, ratio (engine / plain), draw_calls.
//   Sprites60fps/<backend>     the most sprites each side draws within 1/60 s a frame: at each count
//                              tried, engine and plain frames alternate; the count where a side's
//                              median frame crosses the budget is read between the two counts
//                              around it.
// Every frame ends by reading one pixel back, so the GPU's work is inside the measurement. On this
// machine that work is Mesa's software rasteriser; bench_engine_draw_cpu measures the engine's own
// CPU with the pixels taken out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SpriteScene.h"

using namespace spritebench;

namespace {

// Bounds the doubling phase of mostWithinBudget(), not its result: a later bisection step may try
// a larger count.
constexpr int kMaxSprites = 200000;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

void sideBySide(benchmark::State& state, const std::string& backendName) {
    Backend* backend = backendNamed(backendName);
    if (!backend) {
        state.SkipWithError("backend not available");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    Motion motion(count);
    EngineSprites engine(*backend, motion);
    double engineMs = 0, plainMs = 0;
    for (auto _ : state) {
        // Stepped before the clock is read, so the motion costs neither side anything and both
        // draw identical positions.
        motion.step();
        const double t0 = nowMs();
        engine.frame(motion);
        // Waits inside the engine's interval; otherwise its unfinished GPU work would be charged
        // to the plain side.
        backend->sync();
        const double t1 = nowMs();
        backend->plainFrame(motion);
        backend->sync();
        const double t2 = nowMs();
        engineMs += t1 - t0;
        plainMs += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["ratio"] = engineMs / plainMs;
    // plainFrame() draws without going through the Renderer, so these figures are those of the
    // engine's last frame.
    state.counters["draw_calls"] = backend->renderer()->getLastFrameStats().drawCalls;
    state.SetLabel(backend->renderer()->getBackendName());
}

struct FrameCosts {
    double engineMs = 0, plainMs = 0;
};

// The median frame of each side at `count` sprites, their frames alternating (after one of each
// to warm up): a shared machine's spikes and drifts reach both sides alike.
FrameCosts costsAt(Backend& backend, int count) {
    Motion motion(count);
    EngineSprites engine(backend, motion);
    std::vector<double> engineTimes, plainTimes;
    for (int i = 0; i < 16; ++i) {
        motion.step();
        const double t0 = nowMs();
        engine.frame(motion);
        backend.sync();
        const double t1 = nowMs();
        backend.plainFrame(motion);
        backend.sync();
        const double t2 = nowMs();
        if (i == 0) continue;
        engineTimes.push_back(t1 - t0);
        plainTimes.push_back(t2 - t1);
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(engineTimes), median(plainTimes)};
}

// The count at which a frame costs the budget, read linearly between the counts tried around it.
int countAtBudget(const std::vector<int>& counts, const std::vector<double>& times) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (times[i] <= kFrameBudgetMs) continue;
        if (i == 0) return 0;
        const double share = (kFrameBudgetMs - times[i - 1]) / (times[i] - times[i - 1]);
        return counts[i - 1] + static_cast<int>(share * (counts[i] - counts[i - 1]));
    }
    return counts.back();
}

void mostAt60(benchmark::State& state, const std::string& backendName) {
    Backend* backend = backendNamed(backendName);
    if (!backend) {
        state.SkipWithError("backend not available");
        return;
    }
    int engineMost = 0, plainMost = 0;
    for (auto _ : state) {
        std::vector<int> counts;
        std::vector<double> engineTimes, plainTimes;
        // Counts grow by half each time until both sides are over the budget.
        for (int count = 1000; count <= kMaxSprites; count += count / 2) {
            const FrameCosts c = costsAt(*backend, count);
            counts.push_back(count);
            engineTimes.push_back(c.engineMs);
            plainTimes.push_back(c.plainMs);
            if (c.engineMs > kFrameBudgetMs && c.plainMs > kFrameBudgetMs) break;
        }
        engineMost = countAtBudget(counts, engineTimes);
        plainMost = countAtBudget(counts, plainTimes);
    }
    state.counters["engine_sprites"] = engineMost;
    state.counters["plain_sprites"] = plainMost;
    state.counters["engine_over_plain"] = plainMost > 0 ? double(engineMost) / plainMost : 0;
    state.SetLabel(backend->renderer()->getBackendName());
}

void registerAll() {
    // All benchmarks of one backend are registered together, so in registration order the backend
    // is replaced only once.
    for (const char* backend : {"sdl", "gles2"}) {
        const std::string name = backend;
        // The lambdas capture the name by value because they run long after this loop's string is
        // gone.
        benchmark::RegisterBenchmark(("Sprites/" + name).c_str(),
                                     [name](benchmark::State& s) { sideBySide(s, name); })
            ->Arg(500)
            ->Arg(2000)
            ->Arg(8000)
            ->Arg(20000)
            ->Unit(benchmark::kMillisecond);
        // One iteration is already a full search on both sides, hence the fixed count of 1.
        benchmark::RegisterBenchmark(("Sprites60fps/" + name).c_str(),
                                     [name](benchmark::State& s) { mostAt60(s, name); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Registration has to come before the run, which only considers benchmarks already known.
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
