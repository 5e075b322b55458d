#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// A resource file list: one line per file, tab-separated, 9 fields:
//   relative name, five sample bytes (offsets 0, size/4, size/2, 3*size/4, size; two lower-case hex
//   digits each; the last lies past the end and is 00), size, MD5 (32 upper-case hex), file name.
// Lines end with "\n"; a "\r" anywhere is removed; a line with other than 9 fields is ignored.
// Entries are kept in ascending byte order of the relative name.
class Newfiler {
public:
    struct FileInfo {
        std::string fullPath;  // local use only
        std::string relativeName;
        int sample[5] = {0, 0, 0, 0, 0};
        unsigned size = 0;
        std::string fileName;
        char md5[64] = {};

        // Same relative name, size, file name and MD5 (the sample bytes are not compared).
        bool operator==(const FileInfo& other) const;
        bool operator!=(const FileInfo& other) const { return !(*this == other); }
    };
    using FileInfoMap = std::map<std::string, std::unique_ptr<FileInfo>>;

    Newfiler() = default;
    Newfiler(const Newfiler& other) { Load(other.files_); }
    Newfiler& operator=(const Newfiler& other);

    // Parses a list file (the map is cleared first); false when it cannot be opened.
    bool Load(const std::string& path);
    // Parses list text already read.
    void LoadText(const std::string& text);
    // Deep copy of another map.
    void Load(const FileInfoMap& files);
    // Writes every entry in map order; false when the file cannot be created.
    bool Save(const std::string& path) const;
    // The list as text, in the file format.
    std::string ToText() const;

    void Update(const FileInfo& info);
    void Remove(const std::string& relativeName);
    void Clear() { files_.clear(); }
    const FileInfoMap& GetFileInfos() const { return files_; }
    const FileInfo* Find(const std::string& relativeName) const;
    std::size_t Count() const { return files_.size(); }

    // Entries of this list (the server's) missing from `local` or different from their local entry;
    // `deleted` receives the local entries this list lacks.
    Newfiler DifferentFrom(const Newfiler& local, Newfiler& deleted) const;

    // --- building a list from a folder
    void SetWorkDir(const std::string& dir);
    const std::string& GetWorkDir() const { return workDir_; }
    // Adds the file at `path` (inside the work folder); false when it cannot be read.
    bool AddFile(const std::string& path);
    void AddInfo(const FileInfo& info) { Update(info); }
    void AddNewFiler(const Newfiler& other);
    // Adds every regular file below the work folder.
    void ReadFileInfos();
    unsigned long long TotalBytes() const;

    // The entry for the bytes of a file.
    static FileInfo Describe(const std::string& relativeName, const std::vector<unsigned char>& bytes);

private:
    FileInfoMap files_;
    std::string workDir_;
};
