/*
 * Installs itself as the log sink for its lifetime, stores each record it receives under a mutex
 * and puts the earlier sink back on destruction, so overlapping captures must end in reverse order
 * of creation.
 */
#include "engine/core/LogCapture.h"

namespace engine {

LogCapture::LogCapture() {
    previous_ = setLogSink([this](const LogRecord& record) {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
    });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

std::vector<LogRecord> LogCapture::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> out;
    // records() returns a copy, so the loop runs without the lock.
    for (const LogRecord& r : records()) out.push_back("[" + r.module + "] " + r.message);
    return out;
}

bool LogCapture::contains(const std::string& fragment) const {
    for (const std::string& line : lines()) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
}

}  // namespace engine
