#include "respack/Scrambler.h"

#include <filesystem>

#include "data/unEncrypt.h"
#include "respack/Digest.h"

namespace fs = std::filesystem;

namespace respack {

void Scrambler::apply(Bytes& bytes) const {
    unEncrypt(bytes, key_.c_str());
}

// Searching backwards from position 0 can match only at the start, so this is a case-sensitive
// prefix test.
bool Scrambler::staysPlain(const std::string& packagePath) {
    return packagePath.rfind("Sound/", 0) == 0;
}

bool Scrambler::applyToPath(const std::string& in, const std::string& out, std::string& error) const {
    std::error_code ec;
    auto one = [&](const fs::path& from, const fs::path& to) {
        Bytes bytes;
        if (!readFile(from.string(), bytes)) {
            error = "cannot read " + from.string();
            return false;
        }
        apply(bytes);
        if (!writeFileIfChanged(to.string(), bytes)) {
            error = "cannot write " + to.string() + ": check the folder exists and is writable";
            return false;
        }
        return true;
    };
    if (fs::is_regular_file(in, ec)) return one(in, out);
    if (!fs::is_directory(in, ec)) {
        error = in + " is neither a file nor a folder";
        return false;
    }
    for (const auto& entry : fs::recursive_directory_iterator(in, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), in);
        if (!one(entry.path(), fs::path(out) / rel)) return false;
    }
    return !ec;
}

}  // namespace respack
