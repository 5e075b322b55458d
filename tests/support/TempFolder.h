#pragma once
// Temporary folders for tests, fuzzers and benchmarks. They lie in the process's temporary folder
// (std::filesystem::temp_directory_path(), i.e. TMPDIR), which TestMain.cpp makes private to each
// test process, so neighbours running in parallel never share one.

#include <filesystem>
#include <string>

namespace testsupport {

/// Makes a new, empty folder "<prefix>-XXXXXX" in the temporary folder and returns it; throws
/// std::runtime_error when it cannot.
std::filesystem::path makeTempFolder(const std::string& prefix);

/// A fresh temporary folder, removed with everything in it when the object dies.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// The folder with a trailing '/', as the engine's folder setters take it.
    std::string str() const { return path_.string() + "/"; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
