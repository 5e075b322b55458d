#pragma once
// File access for the engine and the game: search paths, the writable folder, whole-file reads
// and writes, and the one read filter that the game installs for its scrambled package.
//
// Two kinds of file exist:
//  - package files: everything found through the search paths (or named by a path outside the
//    writable folder). Every read of such a file passes through the read filter, if one is set.
//  - writable-folder files: anything whose resolved path lies inside the writable folder
//    (saves, downloaded updates, captured pictures). They are always read exactly as stored.
//
// Relative names resolve against the search paths in order; the first folder holding the file
// wins. Absolute names are used as they are. All functions are safe to call from any thread; the
// read filter itself must be set before other threads start reading.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    /// Receives the bytes of a package file just read, and its full path; may change them in place.
    using ReadFilter = std::function<void(std::vector<unsigned char>& bytes, const std::string& fullPath)>;
    /// Hears of every whole-file read that succeeded: its full path and size (benchmarks, profiling).
    using ReadObserver = std::function<void(const std::string& fullPath, std::size_t bytes)>;

    /// The process-wide instance.
    static FileUtils* getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // ---- search paths -------------------------------------------------------------------
    /// Replaces the search paths. An empty entry stands for the current working directory.
    /// Each entry is kept with a trailing '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Adds one folder, at the end (looked up last) or at the front (looked up first).
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    /// The path of `name`: absolute names come back as they are; relative names as the first
    /// search folder + name that exists. Empty when a relative name is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    /// True when `name` resolves to an existing regular file.
    bool isFileExist(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);

    // ---- the writable folder -------------------------------------------------------------
    /// The folder for files the application writes, with a trailing '/'. Created (with its
    /// parents) on first use. Until setWritablePath, a folder "writable/" in the system's
    /// temporary folder: the application chooses its own.
    std::string getWritablePath() const;
    /// Chooses another writable folder (created when first used).
    void setWritablePath(const std::string& path);
    /// True when `fullPath` lies inside the writable folder (after normalising both).
    bool isInWritablePath(const std::string& fullPath) const;

    // ---- reading and writing ---------------------------------------------------------------
    /// Installs the filter applied to every package-file read; an empty function removes it.
    void setReadFilter(ReadFilter filter);
    bool hasReadFilter() const;
    /// Installs the read observer (an empty function removes it). Called on the reading thread.
    void setReadObserver(ReadObserver observer);

    /// The whole content of `name` (resolved as above), filtered when it is a package file.
    /// Empty, with one log line, when the file is missing or unreadable. An existing empty file
    /// also yields an empty vector, without a log line.
    std::vector<unsigned char> getFileData(const std::string& name) const;
    /// The same bytes as text.
    std::string getStringFromFile(const std::string& name) const;

    /// Writes `bytes` to `path` whole: relative paths are taken inside the writable folder;
    /// missing parent folders are created. The data goes to a temporary file that then replaces
    /// the old one, so a failed write never leaves a half-written file. False (and a log line)
    /// on failure.
    bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) const;
    bool writeStringToFile(const std::string& path, const std::string& text) const;
    /// Removes a file (relative paths inside the writable folder). True when it is gone.
    bool removeFile(const std::string& path) const;
    /// Creates a folder and its parents (relative paths inside the writable folder).
    bool createDirectory(const std::string& path) const;
    /// Size in bytes of the file `name` resolves to, or -1.
    std::int64_t getFileSize(const std::string& name) const;

    /// Restores the initial state: search paths {""}, default writable folder, no filter (tests).
    void reset();

private:
    FileUtils();
    std::string writableTarget(const std::string& path) const;
    std::string ensureWritablePathLocked() const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    ReadObserver readObserver_;
    mutable bool writableCreated_ = false;
    // A folder that cannot be made is reported once, not at every access.
    mutable bool writableFailureLogged_ = false;
    ReadFilter readFilter_;
};

}  // namespace engine
