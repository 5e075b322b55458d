/*
 * Filters messages by level, formats them and hands them to an installed sink, or to stderr when
 * there is none. The level is atomic, so rejected messages cost neither formatting nor a lock.
 * Sink and output share one recursive mutex, which keeps messages from different threads apart.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::recursive_mutex& sinkMutex() {
    // Recursive, because a sink runs with the lock held and may itself log on the same thread.
    // Never deleted, so it stays usable during exit.
    static auto* mutex = new std::recursive_mutex();  // destructors log at process exit
    return *mutex;
}
LogSink& sinkSlot() {
    static auto* sink = new LogSink();
    return *sink;
}
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Verbose)};

std::string formatMessage(const char* format, va_list args) {
    va_list copy;
    // The measuring pass consumes its argument list, so it gets a copy and args stays fresh for
    // the second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers both an empty message and a formatting error, which is negative.
    if (needed <= 0) return {};
    // One extra byte holds the terminating null, which the returned string leaves out.
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(needed));
}

void emit(LogRecord record) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (sinkSlot()) {
        sinkSlot()(record);
        return;
    }
    std::fprintf(stderr, "%s [%s] %s\n", logLevelName(record.level), record.module.c_str(),
                 record.message.c_str());
}
}  // namespace

void log(LogLevel level, const char* module, const char* format, ...) {
    if (static_cast<int>(level) < minimumLevel.load()) return;
    va_list args;
    va_start(args, format);
    LogRecord record{level, module ? module : "?", formatMessage(format, args)};
    va_end(args);
    emit(std::move(record));
}

// Returns the previous sink so that the caller can restore it; an empty sink brings back stderr.
LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    LogSink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

void setLogLevel(LogLevel minimum) {
    minimumLevel.store(static_cast<int>(minimum));
}
LogLevel getLogLevel() {
    return static_cast<LogLevel>(minimumLevel.load());
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
            return "V";
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warn:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    // Reached by a value outside the enumeration, for example one cast from an integer.
    return "?";
}

void logAssertion(const char* module, const char* file, const char* function, int line) {
    log(LogLevel::Error, module, "%s function:%s line:%d", file ? file : "", function ? function : "", line);
}

}  // namespace engine
