#include "app/PackageFolder.h"

#include <filesystem>
#include <system_error>

#include "app/GameSettings.h"

namespace fs = std::filesystem;

namespace {

bool hasMarker(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / PackageFolder::kMarker, ec);
}

// The folder the program lives in ends in bin/; its parent is the build folder or the prefix.
fs::path programPrefix(const std::string& programPath) {
    std::error_code ec;
    fs::path program = fs::canonical("/proc/self/exe", ec);
    if (ec) program = fs::absolute(programPath, ec);
    return program.parent_path().parent_path();
}

}  // namespace

std::string PackageFolder::check(const std::string& folder, std::string& error) {
    if (hasMarker(folder)) return (fs::path(folder) / "").string();
    error = "cannot read the package file " + (fs::path(folder) / kMarker).string() +
            " (give a folder built by `cmake --build BUILD --target resources`)";
    return {};
}

std::string PackageFolder::find(const std::string& programPath, std::string& error) {
    if (const std::string variable = GameSettings::resourcesFromEnvironment(); !variable.empty()) {
        if (hasMarker(variable)) return (fs::path(variable) / "").string();
        error = "cannot read the package file " + (fs::path(variable) / kMarker).string() + " (" +
                GameSettings::kResourcesVariable + " names no built package; unset it or point it at one)";
        return {};
    }
    const fs::path prefix = programPrefix(programPath);
    const fs::path built = prefix / "Resources";
    const fs::path installed = prefix / "share" / "zombies";
    if (hasMarker(built)) return (built / "").string();
    if (hasMarker(installed)) return (installed / "").string();
    // Neither: say what belongs to the layout the program runs from.
    std::error_code ec;
    if (fs::is_regular_file(prefix / "CMakeCache.txt", ec)) {
        error = "cannot read the package file " + (built / kMarker).string() +
                " (build it with `cmake --build " + prefix.string() + " --target resources`, or point " +
                GameSettings::kResourcesVariable + " at a package)";
    } else {
        error = "cannot read the package file " + (installed / kMarker).string() +
                " (install the game's package with `cmake --install`, or point " +
                GameSettings::kResourcesVariable + " at a package)";
    }
    return {};
}
