/*
 * Keeps a text list of the files under one folder and answers lookups against it. Both public
 * calls take the mutex and go through refreshLocked(), which compares a new scan() with the stamps
 * of the last build and reads and hashes the files again only when they differ. listText() makes
 * that comparison on each call, file() only when it does not know the name yet.
 */
#include "UpdateCatalog.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace zombies::server {

namespace fs = std::filesystem;

namespace {

std::string md5Upper(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
    std::string out;
    char buf[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", digest[i]);
        out += buf;
    }
    return out;
}

// A tab separates the fields of a list line and a line end closes it, so a name holding one would
// shift the rest; lineFor() also takes a backslash for a folder separator.
bool listable(const std::string& name) {
    return name.find_first_of("\t\r\n\\") == std::string::npos;
}

}  // namespace

UpdateCatalog::UpdateCatalog(fs::path root) : root_(std::move(root)) {}

// For a 10-byte file the samples come from offsets 0, 2, 5, 7 and 10; an offset outside the
// contents reads as 0, so an empty file gives 00 five times.
std::string UpdateCatalog::lineFor(const std::string& relativeName, const std::string& contents) {
    const size_t size = contents.size();
    auto sample = [&](size_t offset) -> unsigned {
        return offset < size ? static_cast<unsigned char>(contents[offset]) : 0u;
    };
    size_t slash = relativeName.find_last_of("/\\");
    std::string fileName = slash == std::string::npos ? relativeName : relativeName.substr(slash + 1);
    std::string md5 = md5Upper(contents);
    // Besides the three strings a line needs ten sample digits, eight tabs, up to ten size digits,
    // the line end and the terminator: 30 bytes, within the 64 added.
    std::vector<char> buf(relativeName.size() + fileName.size() + md5.size() + 64);
    std::snprintf(buf.data(), buf.size(), "%s\t%2.2x\t%2.2x\t%2.2x\t%2.2x\t%2.2x\t%u\t%s\t%s\n",
                  relativeName.c_str(), sample(0), sample(size / 4), sample(size / 2), sample(3 * size / 4),
                  sample(size), static_cast<unsigned>(size), md5.c_str(), fileName.c_str());
    return buf.data();
}

std::vector<UpdateCatalog::Stamp> UpdateCatalog::scan() const {
    std::vector<Stamp> stamps;
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) return stamps;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto& entry = *it;
        std::string leaf = entry.path().filename().string();
        auto status = entry.symlink_status(ec);
        if (ec) break;
        if (leaf.empty() || leaf.front() == '.' || fs::is_symlink(status)) {
            // Without this the walk would still enter a hidden folder and list what lies below it.
            if (fs::is_directory(status) || fs::is_symlink(status)) it.disable_recursion_pending();
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        std::string rel = entry.path().lexically_relative(root_).generic_string();
        if (rel == "newfiles.txt") continue;  // the generated list has this name
        if (!listable(rel)) {
            std::cerr << "[UpdateCatalog] skipping '" << rel
                      << "': tabs, line ends and backslashes cannot stand in the file list; rename it\n";
            continue;
        }
        auto time = entry.last_write_time(ec).time_since_epoch().count();
        stamps.push_back({rel, entry.file_size(ec), static_cast<int64_t>(time)});
    }
    // Directory order is unspecified; sorting lets refreshLocked() compare two scans with a plain
    // ==.
    std::sort(stamps.begin(), stamps.end(), [](const Stamp& a, const Stamp& b) { return a.name < b.name; });
    return stamps;
}

// The caller must hold mutex_. built_ tells a first call on an empty folder from an unchanged one,
// since the stamps are empty in both cases.
void UpdateCatalog::refreshLocked() {
    auto stamps = scan();
    if (built_ && stamps == stamps_) return;
    std::string text;
    std::map<std::string, fs::path> files;
    for (const auto& stamp : stamps) {
        fs::path path = root_ / fs::path(stamp.name);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "[UpdateCatalog] cannot read " << path << "; it is left out of the file list\n";
            continue;
        }
        std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text += lineFor(stamp.name, contents);
        files.emplace(stamp.name, path);
    }
    stamps_ = std::move(stamps);
    text_ = std::move(text);
    files_ = std::move(files);
    built_ = true;
}

std::string UpdateCatalog::listText() {
    std::lock_guard lock(mutex_);
    refreshLocked();
    return text_;
}

std::optional<fs::path> UpdateCatalog::file(const std::string& relativeName) {
    std::lock_guard lock(mutex_);
    // A known name is answered without touching the disk; an unknown one may be a new file, so it
    // costs a scan.
    if (!built_ || !files_.count(relativeName)) refreshLocked();
    auto it = files_.find(relativeName);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

}  // namespace zombies::server
