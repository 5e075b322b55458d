#include "client/PackageManifest.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Sha256.h"
#include "engine/core/FileUtils.h"
#include "net/SafeRelativePath.h"

namespace {

// The bytes as stored: past the engine's read filter, which would descramble them.
bool readRaw(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool PackageManifest::load() {
    digests_.clear();
    root_.clear();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kFileName);
    std::string text;
    if (path.empty() || !readRaw(path, text)) return false;
    const size_t slash = path.find_last_of('/');
    parse(text, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    return !empty();
}

void PackageManifest::parse(const std::string& text, const std::string& root) {
    digests_.clear();
    root_ = root;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 67 || line.compare(64, 2, "  ") != 0) continue;
        const std::string digest = line.substr(0, 64);
        const std::string file = line.substr(66);
        if (Sha256::isHexDigest(digest) && SafeRelativePath::isSafe(file)) digests_[file] = digest;
    }
}

PackageManifest::Verdict PackageManifest::check(const std::string& packagePath) const {
    const auto listed = digests_.find(packagePath);
    if (listed == digests_.end()) return Verdict::Unlisted;
    std::string bytes;
    if (!readRaw(root_ + packagePath, bytes)) return Verdict::Missing;
    return Sha256::hex(bytes.data(), bytes.size()) == listed->second ? Verdict::Good : Verdict::Damaged;
}

std::vector<std::string> PackageManifest::damagedFiles() const {
    std::vector<std::string> damaged;
    for (const auto& [file, digest] : digests_)
        if (check(file) != Verdict::Good) damaged.push_back(file);
    return damaged;
}
