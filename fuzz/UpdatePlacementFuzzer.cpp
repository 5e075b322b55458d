// The resource update's placement of files: the server's list (and the local one) decide which
// files are fetched and where they are written. Every file is placed as the downloader places it
// (folders made along the path, a ".part" file renamed into place) in a scratch folder, and must
// land inside the update folder.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "FileListInput.h"
#include "FuzzSupport.h"
#include "update/MakeDir.h"
#include "update/Newfiler.h"
#include "update/UpdatePlan.h"

namespace fs = std::filesystem;

namespace {

fs::path& scratch() {
    static fs::path folder;
    return folder;
}

// Lexically: the scratch folder holds no links (names cannot make them), and a name too long for
// the file system is refused by it, not resolved.
bool inside(const fs::path& folder, const fs::path& path) {
    const std::string prefix = folder.string() + "/";
    return path.lexically_normal().string().rfind(prefix, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    scratch() = fs::canonical(fuzzsupport::scratchFolder("UpdatePlacementFuzzer"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Newfiler server;
    Newfiler local;
    fuzzsupport::readFileLists(data, size, server, local);

    Newfiler updateList;
    Newfiler deleted;
    const std::vector<std::string> order = UpdatePlan::make(server, local, updateList, deleted);
    if (order.size() != updateList.Count()) __builtin_trap();

    const fs::path root = scratch() / "w";
    const fs::path config = root / "config";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(config, error);
    for (const std::string& name : order) {
        if (!server.Find(name) || name == UpdatePlan::kVersionFile) __builtin_trap();
        const std::string place = UpdatePlan::placeOf(config.string() + "/", name);
        if (!MakeDir(place)) continue;
        const std::string part = place + ".part";
        if (!inside(config, part) || !inside(config, place)) __builtin_trap();
        std::ofstream(part, std::ios::binary) << name;
        fs::rename(part, place, error);
    }
    // Nothing was made beside the update folder.
    for (const auto& entry : fs::directory_iterator(root, error))
        if (entry.path() != config) __builtin_trap();
    fs::remove_all(root, error);
    return 0;
}
