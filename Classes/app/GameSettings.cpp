/*
 * Turns environment variables into typed settings and passes three of them to the engine. Each
 * getter reads its variable anew on every call, so nothing is cached here. The server address and
 * resource folder are only returned to the caller, while applyToEngine() pushes the writable path,
 * renderer choice and silent mode.
 */
#include "app/GameSettings.h"

#include <cstdlib>
#include <filesystem>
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

std::string GameSettings::defaultWritablePath() {
    const std::string folder = std::string(kDataFolderName) + "/";
    if (const std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty())
        return withTrailingSlash(xdg) + folder;
    if (const std::string home = environment("HOME"); !home.empty())
        return withTrailingSlash(home) + ".local/share/" + folder;
    // The error_code overload reports a missing temporary folder through ec instead of throwing,
    // and /tmp then takes its place.
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    return withTrailingSlash((ec ? std::filesystem::path("/tmp") : temporary).string()) + folder;
}

void GameSettings::applyToEngine() {
    engine::FileUtils::getInstance()->setWritablePath(defaultWritablePath());
    engine::setAutoRenderBackend(rendererFromEnvironment());
    // Only ever switches silence on; an unset variable leaves the engine's mode as it was.
    if (silentAudioFromEnvironment()) engine::SimpleAudioEngine::setSilentMode(true);
}
