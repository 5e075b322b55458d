/*
 * Finds, cleans and stores the base address of the game server. resolve tries its sources from the
 * most specific to the build default and stops at the first that is not blank. Every address is
 * stored through normalise, so readers of getServerAddress can append a path directly.
 */
#include "net/NetSettings.h"

#include "ZombiesConfig.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

std::string& currentAddress() {
    // Built on first use, so the default is ready even for a caller that runs before resolve.
    static std::string address = NetSettings::normalise(zombies::config::kDefaultServer);
    return address;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string NetSettings::normalise(std::string url) {
    url = trim(url);
    // " host " becomes "host/", and "host/" stays as it is. Blank text stays empty, so callers can
    // still test for it.
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

std::string NetSettings::parseSettingsText(const std::string& text) {
    std::string value;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // The comment is cut before the '=' is looked for, so "server = host # test" yields
        // "host", and a value can never contain '#'.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The last "server" line wins, even when its value is blank.
        if (trim(line.substr(0, equals)) == "server") value = trim(line.substr(equals + 1));
    }
    return value;
}

std::string NetSettings::resolve(const std::string& commandLine) {
    std::string chosen = trim(commandLine);
    const char* source = "--server";
    if (chosen.empty()) {
        chosen = trim(GameSettings::serverFromEnvironment());
        source = kEnvironmentVariable;
    }
    if (chosen.empty()) {
        auto* files = engine::FileUtils::getInstance();
        const std::string path = files->getWritablePath() + kSettingsFile;
        // A file that names no server leaves `chosen` empty, and the build default below takes
        // over.
        if (files->isFileExist(path)) chosen = parseSettingsText(files->getStringFromFile(path));
        source = kSettingsFile;
    }
    if (chosen.empty()) {
        chosen = zombies::config::kDefaultServer;
        source = "the build default";
    }
    setServerAddress(chosen);
    engine::log(engine::LogLevel::Info, "NetSettings", "game server %s (from %s)", getServerAddress().c_str(),
                source);
    return getServerAddress();
}

const std::string& NetSettings::getServerAddress() {
    return currentAddress();
}

void NetSettings::setServerAddress(const std::string& url) {
    currentAddress() = normalise(url);
}
