// The client's check of names from the server that become file paths (update files, inner-ad
// icons): every name it lets through must name a place inside its folder, however it is spelled.

#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "net/SafeRelativePath.h"

namespace {

// The folder the name is joined to, as the writable folder is: absolute, ending with '/'.
constexpr const char* kFolder = "/writable/config/";

bool staysInside(const std::string& name) {
    std::string slashes = name;
    for (char& c : slashes)
        if (c == '\\') c = '/';
    const std::filesystem::path joined = std::filesystem::path(kFolder + slashes).lexically_normal();
    const std::string text = joined.generic_string();
    return text.size() > std::char_traits<char>::length(kFolder) && text.rfind(kFolder, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = fuzzsupport::text(data, size);
    const bool safe = SafeRelativePath::isSafe(name);
    if (SafeRelativePath::check(name, "fuzz", "name") != safe) __builtin_trap();
    if (!safe) return 0;
    if (!staysInside(name)) __builtin_trap();
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
    return 0;
}
