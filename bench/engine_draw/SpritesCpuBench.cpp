// The CPU the engine spends on sprites, with the pixels taken out: the scene of SpriteScene.h drawn
// into a GL context that discards every draw call (Mesa's no-op driver, which this program turns on
// before it makes a context), so what is left is the work of preparing and submitting the quads.
//   SpritesCpu/<backend>/<n>/<moving>   n sprites, moving every frame (1) or standing still (0):
//                                       an engine frame (batch node, begin / visit / end) and a plain
//                                       frame (the same quads written by hand and submitted in one
//                                       go) alternate, each timed on the thread's CPU clock, so the
//                                       load of a shared machine reaches both alike.
//                                       Counters: engine_us, plain_us, ratio (engine / plain).
// On a phone's GPU this preparation is the frame; on a software rasteriser it hides under the
// pixels (bench_engine_draw).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "SpriteScene.h"

using namespace spritebench;

namespace {

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void spritesCpu(benchmark::State& state, const std::string& backendName) {
    Backend* backend = backendNamed(backendName);
    if (!backend) {
        state.SkipWithError("backend not available");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    Motion motion(count);
    EngineSprites engine(*backend, motion);
    // One frame of each to place the sprites and grow the buffers.
    engine.frame(motion, true);
    backend->plainFrame(motion);
    backend->sync();
    double engineUs = 0, plainUs = 0;
    for (auto _ : state) {
        if (moving) motion.step();
        const double t0 = threadCpuUs();
        engine.frame(motion, moving);
        backend->sync();
        const double t1 = threadCpuUs();
        backend->plainFrame(motion);
        backend->sync();
        const double t2 = threadCpuUs();
        engineUs += t1 - t0;
        plainUs += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineUs / n;
    state.counters["plain_us"] = plainUs / n;
    state.counters["ratio"] = engineUs / plainUs;
    state.SetLabel(backend->renderer()->getBackendName() + (moving ? ", moving" : ", still"));
}

}  // namespace

int main(int argc, char** argv) {
    // Read by Mesa when it opens its driver: every draw call is accepted and dropped.
    setenv("GALLIUM_NOOP", "true", 1);
    for (const char* backend : {"sdl", "gles2"}) {
        const std::string name = backend;
        benchmark::RegisterBenchmark(("SpritesCpu/" + name).c_str(),
                                     [name](benchmark::State& s) { spritesCpu(s, name); })
            ->ArgsProduct({{2000, 20000}, {1, 0}})
            ->ArgNames({"n", "moving"})
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
