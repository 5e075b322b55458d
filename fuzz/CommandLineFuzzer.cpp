// The desktop game's command line: any words (one per input line) either run, with options inside
// the ranges the game relies on, or end at once with status 0 (help, version) or 2 (usage error,
// exactly one line "zombies: ..."), never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "zombies/GameOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = {"zombies"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());

    GameOptions options;
    std::ostringstream out, err;
    const int status = parseGameOptions(static_cast<int>(argv.size()), argv.data(), options, out, err);
    if (status == GameOptions::kExitUsage) {
        const std::string line = err.str();
        if (line.rfind("zombies: ", 0) != 0 || line.find('\n') != line.size() - 1) __builtin_trap();
        return 0;
    }
    if (status == GameOptions::kExitOk) return 0;
    if (status != -1) __builtin_trap();
    engine::LogLevel level;
    const bool sane = options.frameWidth > 0 && options.frameWidth <= 16384 && options.frameHeight > 0 &&
                      options.frameHeight <= 16384 && !(options.frames > 0 && options.seconds > 0) &&
                      !(options.offline && !options.server.empty()) &&
                      (options.logLevel.empty() || GameSettings::parseLogLevel(options.logLevel, level));
    if (!sane) __builtin_trap();
    return 0;
}
