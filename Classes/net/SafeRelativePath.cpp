/*
 * Decides whether a server name may be used as a file path: plain text tests come first, then the
 * normalised path is tested again.
 */
#include "net/SafeRelativePath.h"

#include <filesystem>

#include "engine/core/Log.h"

bool SafeRelativePath::isSafe(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;
    // This also refuses harmless names such as "a..b".
    if (name.find("..") != std::string::npos) return false;
    // With a signed char, UTF-8 bytes from 0x80 up would be negative and count as control
    // characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    std::string generic = name;
    for (char& c : generic) {
        if (c == '\\') c = '/';
    }
    if (generic.back() == '/' || generic.find("//") != std::string::npos) return false;
    // "./a" becomes "a" and passes, while "." stays "." and is refused below.
    const std::filesystem::path normal = std::filesystem::path(generic).lexically_normal();
    if (normal.empty() || normal.is_absolute() || normal.has_root_path()) return false;
    const auto first = normal.begin();
    return first != normal.end() && *first != ".." && *first != ".";
}

bool SafeRelativePath::check(const std::string& name, const char* module, const char* what) {
    if (isSafe(name)) return true;
    engine::log(engine::LogLevel::Warn, module,
                "refused %s \"%s\": a server name must be a plain relative path inside its folder", what,
                name.c_str());
    return false;
}
