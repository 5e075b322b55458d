#pragma once
// Helpers shared by the fuzz targets: quiet logging (lines are still formatted, so a bad format
// argument is still caught), the autorelease pool drained after each input, and a scratch folder.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace fuzzsupport {

inline void quietLogs() {
    engine::setLogSink([](const engine::LogRecord&) {});
}

inline void drainPool() {
    engine::AutoreleasePool::getInstance().clear();
}

// A fresh folder under the system temporary folder, one per process (so parallel jobs don't clash).
inline std::filesystem::path scratchFolder(const std::string& target) {
    auto dir = std::filesystem::temp_directory_path() / (target + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzsupport
