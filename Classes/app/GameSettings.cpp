#include "app/GameSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/services/SimpleAudioEngine.h"

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, so unset and empty look the same to callers.
    return value ? std::string(value) : std::string();
}

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// An absolute folder from the environment; relative values are to be ignored.
std::string absoluteFolder(const char* variable) {
    std::string value = environment(variable);
    return !value.empty() && value.front() == '/' ? value : std::string();
}

std::string homeFolder() {
    if (std::string home = absoluteFolder("HOME"); !home.empty()) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return user->pw_dir;
    return {};
}

// mkdtemp makes the folder with mode 0700 under a random name, so no other user can have made it
// (or a link of that name) first. Made once per process.
std::string privateFallbackFolder() {
    static std::once_flag once;
    static std::string folder;
    std::call_once(once, [] {
        std::error_code ec;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
        std::string pattern = withTrailingSlash((ec ? std::filesystem::path("/tmp") : temporary).string()) +
                              GameSettings::kDataFolderName + "-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            folder = withTrailingSlash(pattern);
            engine::log(engine::LogLevel::Warn, "GameSettings",
                        "no home folder (HOME is unset and the user has none): the save goes to %s "
                        "for this run only; set HOME or pass --data-dir to keep it",
                        folder.c_str());
        } else {
            engine::log(engine::LogLevel::Error, "GameSettings",
                        "no home folder and no private temporary folder could be made: pass --data-dir");
        }
    });
    return folder;
}

}  // namespace

std::string GameSettings::serverFromEnvironment() {
    return environment(kServerVariable);
}

engine::RenderBackend GameSettings::rendererFromEnvironment() {
    const std::string value = environment(kRendererVariable);
    if (value == "software") return engine::RenderBackend::Software;
    if (value == "accelerated") return engine::RenderBackend::Accelerated;
    if (value == "gles2") return engine::RenderBackend::Gles2;
    // The match is exact and case-sensitive: "Software" or a misspelling ends up as Auto.
    return engine::RenderBackend::Auto;
}

bool GameSettings::silentAudioFromEnvironment() {
    const std::string value = environment(kSilentAudioVariable);
    return !value.empty() && value != "0";
}

std::string GameSettings::resourcesFromEnvironment() {
    return environment(kResourcesVariable);
}

const std::vector<std::string>& GameSettings::logLevelNames() {
    static const std::vector<std::string> names = {"verbose", "debug", "info", "warn", "error"};
    return names;
}

bool GameSettings::parseLogLevel(const std::string& text, engine::LogLevel& level) {
    const auto& names = logLevelNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            level = static_cast<engine::LogLevel>(i);
            return true;
        }
    }
    return false;
}

engine::LogLevel GameSettings::logLevelFromEnvironment() {
    engine::LogLevel level = kDefaultLogLevel;
    const std::string value = environment(kLogLevelVariable);
    if (!value.empty() && !parseLogLevel(value, level)) {
        engine::log(engine::LogLevel::Warn, "GameSettings", "%s=%s names no log level (use %s): showing info",
                    kLogLevelVariable, value.c_str(), kLogLevelNames);
        level = kDefaultLogLevel;
    }
    return level;
}

std::string GameSettings::defaultWritablePath() {
    const std::string folder = std::string(kDataFolderName) + "/";
    if (const std::string xdg = absoluteFolder("XDG_DATA_HOME"); !xdg.empty())
        return withTrailingSlash(xdg) + folder;
    if (const std::string home = homeFolder(); !home.empty())
        return withTrailingSlash(home) + ".local/share/" + folder;
    return privateFallbackFolder();
}

void GameSettings::applyToEngine() {
    engine::FileUtils::getInstance()->setWritablePath(defaultWritablePath());
    engine::setAutoRenderBackend(rendererFromEnvironment());
    // Only ever switches silence on; an unset variable leaves the engine's mode as it was.
    if (silentAudioFromEnvironment()) engine::SimpleAudioEngine::setSilentMode(true);
}
