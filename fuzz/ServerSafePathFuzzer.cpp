// The game server's confinement of names from requests (update files, icons, content files) to their
// folder: a name is either refused or resolves to a regular file inside the folder, whatever links,
// dots and separators it holds. The folder holds a file, a sub-folder, and links that lead out of it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SafePath.h"

namespace fs = std::filesystem;
using zombies::server::SafePath;

namespace {

struct Folders {
    fs::path base, root;
    Folders() {
        base = fs::temp_directory_path() / ("server-safe-path-" + std::to_string(::getpid()));
        fs::remove_all(base);
        root = base / "root";
        fs::create_directories(root / "sub");
        std::ofstream(root / "file.txt") << "inside";
        std::ofstream(root / "sub" / "deep.png") << "inside";
        std::ofstream(base / "secret.txt") << "outside";
        fs::create_symlink(base / "secret.txt", root / "out.txt");
        fs::create_directory_symlink(base, root / "up");
        fs::create_symlink("file.txt", root / "same.txt");
    }
};

bool inside(const fs::path& root, const fs::path& file) {
    const fs::path canonicalRoot = fs::canonical(root);
    const fs::path canonicalFile = fs::weakly_canonical(file);
    auto r = canonicalRoot.begin();
    auto f = canonicalFile.begin();
    for (; r != canonicalRoot.end(); ++r, ++f)
        if (f == canonicalFile.end() || *r != *f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folders folders;
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool safe = SafePath::isSafeRelative(name);
    if (safe && (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos ||
                 name.find('\\') != std::string::npos))
        std::abort();
    const auto file = SafePath::resolve(folders.root, name);
    if (!file) return 0;
    if (!safe || !inside(folders.root, *file) || !fs::is_regular_file(*file)) std::abort();
    return 0;
}
