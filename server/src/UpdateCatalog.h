#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zombies::server {

/// The resource-update folder and its file list ("newfiles.txt"). The list names every regular file
/// below the folder (hidden names and links skipped), one line per file in ascending byte order of the
/// relative name, written with "%s\t%2.2x\t%2.2x\t%2.2x\t%2.2x\t%2.2x\t%u\t%s\t%s\n": relative name, the
/// bytes at offsets 0, size/4, size/2, 3*size/4 and size (that one past the end, so always 00), size,
/// MD5 in upper-case hex, file name. The list is rebuilt whenever a file's name, size or time changes.
class UpdateCatalog {
public:
    explicit UpdateCatalog(std::filesystem::path root);

    /// The current list text.
    std::string listText();
    /// The file behind a relative name of the list, if the list names it.
    std::optional<std::filesystem::path> file(const std::string& relativeName);

    /// One line of the list for a file's contents (also used by the tests).
    static std::string lineFor(const std::string& relativeName, const std::string& contents);

private:
    struct Stamp {
        std::string name;
        uintmax_t size;
        int64_t time;
        bool operator==(const Stamp&) const = default;
    };
    std::vector<Stamp> scan() const;
    void refreshLocked();

    std::filesystem::path root_;
    std::mutex mutex_;
    std::vector<Stamp> stamps_;
    bool built_ = false;
    std::string text_;
    std::map<std::string, std::filesystem::path> files_;
};

}  // namespace zombies::server
