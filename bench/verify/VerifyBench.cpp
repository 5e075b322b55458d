// What verifying a battle costs: the real game plays five minutes of one battle headless (taps
// across the field four times a second, a weapon change a minute) and keeps its record; the
// record is then replayed the way zombies-verify replays it (nothing drawn, one child process per
// record, the package loaded in it) and the same way with every frame drawn, as the headless game
// plays. The time is the child's processor time (one core); `cpu_s_per_battle_minute` is the
// figure to hold under 0.2 s (one second for a five-minute battle).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/BattleRecordText.h"
#include "verify/ReplayProcess.h"

namespace {

constexpr double kBattleSeconds = 300.0;

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string battleScript() {
    static const int xs[] = {180, 300, 420, 540, 660, 780, 860, 240, 480, 720};
    static const int ys[] = {230, 310, 390, 470, 270, 350, 430};
    std::ostringstream out;
    out << R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 10})"
        << "\n"
        << R"({"tap": "window.close"})"
        << "\n"
        << R"({"until": "buttons[main.start].enabled", "is": true, "timeout": 5})"
        << "\n"
        << R"({"tap": "main.start"})"
        << "\n"
        << R"({"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5})"
        << "\n"
        << R"({"tap": "select.scene.1"})"
        << "\n"
        << R"({"until": "scene", "is": "battle", "timeout": 5})"
        << "\n";
    int i = 0;
    for (double at = 0.25; at < kBattleSeconds; at += 0.25, ++i) {
        out << R"({"wait": 0.25})"
            << "\n";
        if (i % 240 == 239)
            out << R"({"tap": [604, 36]})"
                << "\n";  // the weapon's plus button
        else
            out << "{\"tap\": [" << xs[i % 10] << ", " << ys[(i * 3) % 7] << "]}\n";
    }
    out << R"({"key": "back"})"
        << "\n"
        << R"({"wait": 0.5})"
        << "\n"
        << R"({"tap": "box.ok"})"
        << "\n"
        << R"({"wait": 1})"
        << "\n"
        << R"({"quit": true})"
        << "\n";
    return out.str();
}

// The record of one five-minute battle of the real game (made once per run).
const BattleRecord* fiveMinuteRecord() {
    static const std::optional<BattleRecord> record = []() -> std::optional<BattleRecord> {
        const char* base = std::getenv("TMPDIR");
        std::string folder =
            std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/bench-verify-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) return std::nullopt;
        const std::filesystem::path root(folder);
        std::ofstream(root / "battle.txt") << battleScript();
        const std::string command = std::string("'") + ZOMBIES_GAME_PROGRAM +
                                    "' --headless --offline --seed 3" + " --data-dir '" +
                                    (root / "data").string() + "' --script '" +
                                    (root / "battle.txt").string() + "' --log-level error >/dev/null 2>&1";
        if (std::system(
                ("ZOMBIES_RESOURCES='" + std::string(ZOMBIES_RESOURCES_DIR) + "' " + command).c_str()) != 0)
            return std::nullopt;
        std::ifstream in(root / "data" / "battle-record.json");
        std::stringstream text;
        text << in.rdbuf();
        BattleRecordText::Parsed parsed = BattleRecordText::parse(text.str());
        std::filesystem::remove_all(root);
        return parsed.record;
    }();
    return record ? &*record : nullptr;
}

void replay(benchmark::State& state, bool drawing) {
    const BattleRecord* record = fiveMinuteRecord();
    if (record == nullptr) {
        state.SkipWithError("the game did not leave a record: build zombies and the resources target");
        return;
    }
    const double minutes = record->frameCount() / 60.0 / 60.0;
    double cpu = 0;
    for (auto _ : state) {
        const double before = childCpuSeconds();
        const BattleReplay::Result result = ReplayProcess::run(*record, ZOMBIES_RESOURCES_DIR, drawing);
        const double spent = childCpuSeconds() - before;
        if (!result.ran) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        state.SetIterationTime(spent);
        cpu += spent;
    }
    state.counters["battle_minutes"] = minutes;
    state.counters["cpu_s_per_battle_minute"] = cpu / static_cast<double>(state.iterations()) / minutes;
}

void withoutDrawing(benchmark::State& state) {
    replay(state, false);
}

void withDrawing(benchmark::State& state) {
    replay(state, true);
}

}  // namespace

BENCHMARK(withoutDrawing)
    ->Name("VerifyFiveMinuteBattle/replay_no_drawing")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// Drawing 18,000 frames takes minutes on the software renderer: once is enough to compare.
BENCHMARK(withDrawing)
    ->Name("VerifyFiveMinuteBattle/replay_with_drawing")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
