#include "engine/core/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <memory>
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kModule = "FileUtils";

// Folders and names are joined by plain concatenation, so a folder needs its slash: "res" becomes
// "res/". An empty path stays empty instead of turning into the root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// Until the application chooses its folder (setWritablePath), files go to a folder of the
// system's temporary folder, so nothing is written into the user's home unasked.
std::string defaultWritablePath() {
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    return withTrailingSlash((ec ? fs::path("/tmp") : temporary).string()) + "writable/";
}

// Absolute, normalised form used to compare folders; symbolic links are resolved where the path
// exists so that "a/../b" and links into the writable folder compare as they should.
fs::path normalised(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    if (ec) absolute = fs::path(path);
    // weakly_canonical accepts a path whose last parts do not exist yet, so a file still to be
    // written can be compared too.
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    if (ec) return absolute.lexically_normal();
    return canonical.lexically_normal();
}

// Compares element by element, not as text: "/data/work/a" is not inside "/data/w", though the
// strings share a prefix. A folder counts as inside itself. Both paths must already be normalised.
bool isInside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d) {
        if (d->empty()) continue;  // the trailing '/' of a folder gives an empty last element
        if (f == file.end() || *f != *d) return false;
        ++f;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<FileUtils>> slot;
    return &slot.instance([] { return new FileUtils(); });
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    std::lock_guard lock(mutex_);
    searchPaths_ = {""};
    writablePath_ = defaultWritablePath();
    writableCreated_ = false;
    writableFailureLogged_ = false;
    readFilter_ = nullptr;
    readObserver_ = nullptr;
}

// Replaces the whole list and keeps the given order, which decides the lookup. Duplicates are kept
// here, unlike in addSearchPath.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withTrailingSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(mutex_);
    // The slash is added before comparing, so "res" and "res/" count as one entry. A known entry
    // keeps its place, even when front is true.
    std::string entry = withTrailingSlash(path);
    for (const auto& existing : searchPaths_)
        if (existing == entry) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), entry);
    else
        searchPaths_.push_back(entry);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// The first folder that holds a regular file of this name wins; an empty result means not found.
// An absolute name is returned without a look at the disk, so callers must check that it exists.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return name;
    // Works on a copy, so the disk is probed without holding mutex_.
    std::vector<std::string> paths = getSearchPaths();
    for (const auto& folder : paths) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return isRegularFile(fullPathForFilename(name));
}

// The caller must hold mutex_, because the flags are read and changed here. The path is returned
// even if the folder could not be created; each later call tries again, but the failure is logged
// once per chosen folder.
std::string FileUtils::ensureWritablePathLocked() const {
    if (!writableCreated_) {
        std::error_code ec;
        fs::create_directories(fs::path(writablePath_), ec);
        if (ec && !writableFailureLogged_) {
            writableFailureLogged_ = true;
            log(LogLevel::Error, kModule,
                "cannot create the writable folder %s (%s): choose another with --data-dir",
                writablePath_.c_str(), ec.message().c_str());
        } else if (!ec) {
            writableCreated_ = true;
        }
    }
    return writablePath_;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return ensureWritablePathLocked();
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    writablePath_ = withTrailingSlash(path);
    // Clearing both flags makes the next use create the new folder and lets a failure there be
    // logged afresh.
    writableCreated_ = false;
    writableFailureLogged_ = false;
}

bool FileUtils::isInWritablePath(const std::string& fullPath) const {
    std::string folder;
    {
        std::lock_guard lock(mutex_);
        folder = writablePath_;
    }
    return isInside(normalised(fullPath), normalised(folder));
}

void FileUtils::setReadFilter(ReadFilter filter) {
    std::lock_guard lock(mutex_);
    readFilter_ = std::move(filter);
}

void FileUtils::setReadObserver(ReadObserver observer) {
    std::lock_guard lock(mutex_);
    readObserver_ = std::move(observer);
}

bool FileUtils::hasReadFilter() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(readFilter_);
}

// Returns an empty vector on failure as well as for an empty file, so the result alone cannot tell
// them apart. The observer can: it is called for an empty file, with size 0, but not after a
// failure.
std::vector<unsigned char> FileUtils::getFileData(const std::string& name) const {
    std::vector<unsigned char> bytes;
    const std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) {
        log(LogLevel::Warn, kModule,
            "cannot find \"%s\" in the search paths: check the name and the resource folder", name.c_str());
        return bytes;
    }
    std::ifstream in(fullPath, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(fs::path(fullPath), ec);
    // Opening a directory as a stream can succeed on POSIX systems, so that case is tested
    // separately.
    if (!in || ec || fs::is_directory(fs::path(fullPath), ec)) {
        log(LogLevel::Warn, kModule, "cannot open \"%s\": check that the file exists and is readable",
            fullPath.c_str());
        return bytes;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        log(LogLevel::Warn, kModule, "read of \"%s\" stopped early: the file may be changing or damaged",
            fullPath.c_str());
        // A short read drops what was read, so callers never get part of a file.
        bytes.clear();
        return bytes;
    }
    // The callbacks are copied under the lock and called after it is released, since
    // isInWritablePath below locks mutex_ itself.
    ReadFilter filter;
    ReadObserver observer;
    {
        std::lock_guard lock(mutex_);
        filter = readFilter_;
        observer = readObserver_;
    }
    // Files in the writable folder come back as stored, without the filter. The observer runs
    // afterwards and so gets the size after filtering.
    if (filter && !bytes.empty() && !isInWritablePath(fullPath)) filter(bytes, fullPath);
    if (observer) observer(fullPath, bytes.size());
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<unsigned char> bytes = getFileData(name);
    return std::string(bytes.begin(), bytes.end());
}

// Resolves a relative path under the writable folder, creating that folder on first use; an
// absolute path is used as it stands.
std::string FileUtils::writableTarget(const std::string& path) const {
    if (isAbsolutePath(path)) return path;
    std::lock_guard lock(mutex_);
    return ensureWritablePathLocked() + path;
}

// Writes a temporary file beside the target and then renames it, so a failed write leaves the
// previous file in place. Missing parent folders are created; if that fails, opening the temporary
// file fails too and is reported.
bool FileUtils::writeFile(const std::string& path, const std::vector<unsigned char>& bytes) const {
    if (path.empty()) {
        log(LogLevel::Error, kModule, "writeFile was given an empty path: pass a file name");
        return false;
    }
    const fs::path target(writableTarget(path));
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out before the check below, so that a full disk is noticed before
        // the old file is replaced. The end of this block closes the stream ahead of the rename.
        out.flush();
        if (!out) {
            log(LogLevel::Error, kModule, "cannot write \"%s\": check free space and permissions",
                temporary.string().c_str());
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        log(LogLevel::Error, kModule, "cannot replace \"%s\" (%s): check permissions",
            target.string().c_str(), ec.message().c_str());
        // This call overwrites ec, so the rename error has to be logged first.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& path, const std::string& text) const {
    return writeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Success means the path is gone afterwards, so removing a missing file returns true. A folder
// that still has contents is not removed and gives false.
bool FileUtils::removeFile(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path target(writableTarget(path));
    fs::remove(target, ec);
    return !ec && !fs::exists(target, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path target(writableTarget(path));
    fs::create_directories(target, ec);
    // Judged by the outcome, so a folder that already existed also counts as success.
    return fs::is_directory(target, ec);
}

// Gives -1 for a missing name, a folder or a failed query, which keeps 0 for an empty file.
std::int64_t FileUtils::getFileSize(const std::string& name) const {
    const std::string fullPath = fullPathForFilename(name);
    std::error_code ec;
    if (fullPath.empty() || !fs::is_regular_file(fs::path(fullPath), ec)) return -1;
    const auto size = fs::file_size(fs::path(fullPath), ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace engine
