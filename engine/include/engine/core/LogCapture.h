#pragma once
// Collects log lines while alive (installs itself as the log sink, restores the previous sink on
// destruction). Meant for tests: `LogCapture logs; ...; EXPECT_TRUE(logs.contains("[Director]"));`

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    /// Every line formatted as "[module] message".
    std::vector<std::string> lines() const;
    /// True when some formatted line contains `fragment`.
    bool contains(const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
    LogSink previous_;
};

}  // namespace engine
