#pragma once
// The engine's log function. Every line names its module: log(LogLevel::Warn, "TextureCache",
// "cannot open %s: check the search paths", name) prints "[TextureCache] cannot open ...".
//
// Lines go to standard error by default; a sink installed with setLogSink receives every line
// instead (tests assert on log lines that way). Safe to call from any thread.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };

/// One log line as a sink receives it: module and message without the "[module] " prefix.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string module;
    std::string message;
};

using LogSink = std::function<void(const LogRecord&)>;

#if defined(__GNUC__) || defined(__clang__)
#define ENGINE_PRINTF_FORMAT(fmtIndex, argsIndex) __attribute__((format(printf, fmtIndex, argsIndex)))
#else
#define ENGINE_PRINTF_FORMAT(fmtIndex, argsIndex)
#endif

/// printf-style log line of `module` at `level`.
void log(LogLevel level, const char* module, const char* format, ...) ENGINE_PRINTF_FORMAT(3, 4);

/// Replaces the output of every log line; an empty sink restores standard error.
/// Returns the sink that was installed before.
LogSink setLogSink(LogSink sink);

/// Lines below this level are dropped (default Verbose: everything passes).
void setLogLevel(LogLevel minimum);
LogLevel getLogLevel();

/// "V", "D", "I", "W", "E".
const char* logLevelName(LogLevel level);

/// Writes "<file> function:<function> line:<line>" at error priority for `module` and returns:
/// the game's assertions report and carry on.
void logAssertion(const char* module, const char* file, const char* function, int line);

}  // namespace engine

/// Logs the failed condition's place when `cond` is false and continues.
#define ENGINE_ASSERT_LOG(module, cond)                                              \
    do {                                                                             \
        if (!(cond)) ::engine::logAssertion((module), __FILE__, __func__, __LINE__); \
    } while (0)
