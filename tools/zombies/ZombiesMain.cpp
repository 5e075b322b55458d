#include "zombies/ZombiesMain.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>

#include <filesystem>

#include "app/GameSeed.h"
#include "app/GameSettings.h"
#include "app/PackageFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/SimpleAudioEngine.h"
#include "zombies/DesktopGame.h"
#include "zombies/GameState.h"
#include "zombies/GameTimeClock.h"

namespace {

namespace fs = std::filesystem;

// The folder given with --data-dir must take the save: made when missing, and a file written and
// removed in it. A folder the game cannot write would lose every change of the run.
bool prepareDataFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path probe = fs::path(folder) / ".zombies-write-check";
    if (!ec) {
        std::FILE* file = std::fopen(probe.c_str(), "wb");
        if (file) {
            std::fclose(file);
            fs::remove(probe, ec);
            return true;
        }
        ec = std::error_code(errno, std::generic_category());
    }
    error = "cannot write the data folder " + folder + " (" + ec.message() +
            "): give --data-dir a folder you can write";
    return false;
}

// Fills what the command line left open from the script's first line.
bool applyScriptStart(const ScriptStart& start, GameOptions& options, bool sizeGiven) {
    // Runs after the command line was read, so a seed given there wins.
    if (start.seed && !options.seed) options.seed = *start.seed;
    // A server named on the command line outweighs the script's wish to be offline.
    if (start.offline && *start.offline && options.server.empty()) options.offline = true;
    if (start.size && !sizeGiven) {
        int w = 0, h = 0;
        char tail = 0;
        // The extra %c catches trailing text: "800x600" reads two values, "800x600a" three and
        // "800" one, so only the first passes.
        if (std::sscanf(start.size->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
        options.frameWidth = w;
        options.frameHeight = h;
    }
    return true;
}

}  // namespace

int zombiesMain(int argc, const char* const* argv) {
    GameOptions options;
    if (const int status = parseGameOptions(argc, argv, options, std::cout, std::cerr); status >= 0)
        return status;
    const bool sizeGiven = options.frameWidth != 1024 || options.frameHeight != 768;
    // The level is set before anything logs; the option was checked against the names.
    engine::LogLevel level = GameSettings::logLevelFromEnvironment();
    if (!options.logLevel.empty()) GameSettings::parseLogLevel(options.logLevel, level);
    engine::setLogLevel(level);

    Script script;
    bool haveScript = false;
    if (!options.scriptPath.empty()) {
        std::string error;
        if (!script.load(options.scriptPath, error)) {
            const bool unreadable = error.rfind("cannot read", 0) == 0;
            std::cerr << "zombies: script " << options.scriptPath << ": " << error << "\n";
            return unreadable ? GameOptions::kExitUsage : GameOptions::kExitScript;
        }
        if (!applyScriptStart(script.start, options, sizeGiven)) {
            std::cerr << "zombies: script " << options.scriptPath << ": line 1: \"size\" wants WxH\n";
            return GameOptions::kExitScript;
        }
        haveScript = true;
    }

    std::string error;
    const std::string package = PackageFolder::find(argc > 0 ? argv[0] : "zombies", error);
    if (package.empty()) {
        std::cerr << "zombies: " << error << "\n";
        return GameOptions::kExitFailure;
    }
    if (!options.dataDir.empty() && !prepareDataFolder(options.dataDir, error)) {
        std::cerr << "zombies: " << error << "\n";
        return GameOptions::kExitFailure;
    }
    GameBootOptions boot;
    boot.resourceFolders = {package};
    boot.writableFolder = options.dataDir;
    boot.serverAddress = options.server;
    boot.offline = options.offline;
    boot.frameWidth = options.frameWidth;
    boot.frameHeight = options.frameHeight;
    GameState::setGallery(options.gallery);

    // A recorded session and every headless run follow game time on every clock, and a recorded
    // session fixes a seed, so the recording replays to the same state.
    const bool recording = !options.recordPath.empty();
    if (recording && !options.seed)
        options.seed = static_cast<std::uint32_t>(std::time(nullptr) ^ (std::clock() << 16));
    std::unique_ptr<GameTimeClock> clock;
    if (options.headless || recording) {
        const double wall = script.start.clock
                                ? static_cast<double>(*script.start.clock)
                                : static_cast<double>(static_cast<std::int64_t>(engine::Clock::wallNow()));
        const double upTime = script.start.upTime
                                  ? *script.start.upTime
                                  : static_cast<double>(static_cast<std::int64_t>(engine::Clock::upTime()));
        clock = std::make_unique<GameTimeClock>(wall, upTime);
        boot.clock = clock.get();
    }
    engine::Clock::setWallOffset(options.timeOffset);
    if (options.seed) {
        const std::uint32_t seed = *options.seed;
        // Every later seeding takes it too: the battle seeds GameRandom whenever one is built.
        GameSeed::setFixedSeed(seed);
        boot.seedHook = [seed] { GameSeed::setFixedSeed(seed); };
    }
    // A headless run has no one to listen; it also keeps test runs off the sound device.
    if (options.headless) engine::SimpleAudioEngine::setSilentMode(true);

    DesktopGame game(options, boot);
    if (clock) game.setClock(clock.get());
    if (recording) {
        auto recorder = std::make_unique<InputRecorder>();
        ScriptStart start;
        start.seed = options.seed;
        start.clock = static_cast<std::int64_t>(clock->getWallStart());
        start.upTime = clock->getUpTimeStart();
        start.offline = options.offline;
        start.size = std::to_string(options.frameWidth) + "x" + std::to_string(options.frameHeight);
        if (!recorder->open(options.recordPath, start)) {
            std::cerr << "zombies: cannot write the recording " << options.recordPath << "\n";
            return GameOptions::kExitFailure;
        }
        if (!options.offline)
            engine::log(
                engine::LogLevel::Warn, "zombies",
                "recording with the network on: a replay matches only while the server answers the same; "
                "record with --offline for an exact replay");
        game.setRecorder(std::move(recorder));
    }
    if (haveScript) game.setScript(std::make_unique<ScriptRunner>(std::move(script), game));

    engine::RunOptions run;
    run.headless = options.headless;
    run.frames = options.frames;
    run.seconds = options.seconds;
    run.screenshotPath = options.screenshotPath;
    run.frameWidth = options.frameWidth;
    run.frameHeight = options.frameHeight;
    run.title = "Zombies";
    run.fixedStepInWindow = recording;
    run.drawEveryFrame = options.drawEveryFrame;
    // ZOMBIES_RENDERER must be known before the renderer is created (the boot applies it later).
    engine::setAutoRenderBackend(GameSettings::rendererFromEnvironment());
    if (options.software) run.backend = engine::RenderBackend::Software;
    const int status = game.runGame(run);
    engine::Clock::install(nullptr);

    if (ScriptRunner* runner = game.getRunner(); runner && runner->hasFailed()) {
        std::cerr << "zombies: script " << options.scriptPath << ": " << runner->getFailure() << "\n";
        return GameOptions::kExitScript;
    }
    if (status != 0) {
        if (!GameBoot::failure().empty()) std::cerr << "zombies: " << GameBoot::failure() << "\n";
        return GameOptions::kExitFailure;
    }
    if (!game.isDumpWritten()) return GameOptions::kExitFailure;
    return GameOptions::kExitOk;
}
