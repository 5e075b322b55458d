// The game server's configuration file, server.json: any bytes either load, with every number in
// the range the server documents, or are refused with the reason, never half-read.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ServerConfig.h"

using zombies::server::ServerConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("server-config-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ServerConfig config;
    std::string error;
    if (!ServerConfig::load(file, config, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (config.sessionDays < 1 || config.sessionDays > 3650 || config.keysPerAccount < 0 ||
        config.keysPerAccount > 10)
        std::abort();
    return 0;
}
