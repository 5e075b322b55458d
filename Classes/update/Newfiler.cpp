/*
 * Keeps a list of files, each with its name, size, sample bytes and MD5, and converts it to and
 * from text with one tab-separated line per file. Entries are keyed by relative name, and both
 * loading and scanning store them through Update, so a later entry replaces an earlier one. Lists
 * can be read from disk or built by walking the work folder, and DifferentFrom compares two of
 * them to find what must be fetched and what has gone.
 */
#include "update/Newfiler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "update/CFileMd5.h"

// The sample bytes and fullPath are left out, so an entry built from a file on disk can equal one
// read from a list.
bool Newfiler::FileInfo::operator==(const FileInfo& other) const {
    return relativeName == other.relativeName && size == other.size && fileName == other.fileName &&
           std::strcmp(md5, other.md5) == 0;
}

// The entries sit behind unique pointers, so they are copied one by one and the two lists share
// nothing afterwards.
Newfiler& Newfiler::operator=(const Newfiler& other) {
    if (this != &other) {
        Load(other.files_);
        workDir_ = other.workDir_;
    }
    return *this;
}

namespace {

// Keeps empty fields, so "a\t\tb" gives three. LoadText relies on this to count the columns.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Replaces the whole list. A line holds the relative name, five hex samples, the decimal size, the
// digest and the file name, nine fields in all; lines with another count or an empty name are
// skipped.
void Newfiler::LoadText(const std::string& text) {
    files_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lists with Windows line ends would otherwise carry the '\r' into the last field, the
        // file name, and break comparisons.
        std::erase(line, '\r');
        const std::vector<std::string> f = splitTabs(line);
        if (f.size() != 9 || f[0].empty()) continue;
        FileInfo info;
        info.relativeName = f[0];
        for (int i = 0; i < 5; ++i)
            info.sample[i] = static_cast<int>(std::strtol(f[1 + i].c_str(), nullptr, 16));
        info.size = static_cast<unsigned>(std::strtoul(f[6].c_str(), nullptr, 10));
        // Bounded by the size of md5, so an overlong field is cut instead of overrunning the
        // array.
        std::snprintf(info.md5, sizeof(info.md5), "%s", f[7].c_str());
        info.fileName = f[8];
        Update(info);
    }
}

// Clears the list before opening the file, so after a false return it is empty and not the old
// one.
bool Newfiler::Load(const std::string& path) {
    files_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    LoadText(text.str());
    return true;
}

void Newfiler::Load(const FileInfoMap& files) {
    // The copy is built before files_ is replaced, so passing the list's own map would work too.
    FileInfoMap copy;
    for (const auto& [name, info] : files) copy.emplace(name, std::make_unique<FileInfo>(*info));
    files_ = std::move(copy);
}

std::string Newfiler::ToText() const {
    std::string text;
    for (const auto& [name, i] : files_) {
        char head[64];
        // The mask keeps each sample to two digits. With a 10-digit size the text reaches 27
        // characters, well within the buffer.
        std::snprintf(head, sizeof(head), "\t%2.2x\t%2.2x\t%2.2x\t%2.2x\t%2.2x\t%u\t", i->sample[0] & 0xFF,
                      i->sample[1] & 0xFF, i->sample[2] & 0xFF, i->sample[3] & 0xFF, i->sample[4] & 0xFF,
                      i->size);
        text += i->relativeName + head + i->md5 + "\t" + i->fileName + "\n";
    }
    return text;
}

bool Newfiler::Save(const std::string& path) const {
    // A whole new file replaces the old one, so an interrupted save never leaves half a list.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << ToText();
        // Flushing inside the block shows write errors while they can still be reported, and
        // leaving the block closes the file before the rename.
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Stores a copy under the relative name. An existing entry of that name is destroyed, so a pointer
// from Find to it must not be used afterwards.
void Newfiler::Update(const FileInfo& info) {
    files_[info.relativeName] = std::make_unique<FileInfo>(info);
}

void Newfiler::Remove(const std::string& relativeName) {
    files_.erase(relativeName);
}

// The list keeps ownership; null means the name is not listed.
const Newfiler::FileInfo* Newfiler::Find(const std::string& relativeName) const {
    const auto found = files_.find(relativeName);
    return found == files_.end() ? nullptr : found->second.get();
}

// With a changed, b the same and c new on the server, and d only in the local list, the result
// holds a and c, and deleted holds d. Neither input changes, but deleted must be a separate
// object, as it is cleared before local is walked.
Newfiler Newfiler::DifferentFrom(const Newfiler& local, Newfiler& deleted) const {
    Newfiler updates;
    for (const auto& [name, info] : files_) {
        const FileInfo* mine = local.Find(name);
        if (!mine || *mine != *info) updates.Update(*info);
    }
    deleted.Clear();
    for (const auto& [name, info] : local.files_) {
        if (!Find(name)) deleted.Update(*info);
    }
    return updates;
}

// The trailing separator makes the prefix test in AddFile stop at a folder boundary: "res" becomes
// "res/", which does not match "resource/a.png". An empty folder stays empty, so paths are kept
// whole.
void Newfiler::SetWorkDir(const std::string& dir) {
    workDir_ = dir;
    if (!workDir_.empty() && workDir_.back() != '/' && workDir_.back() != '\\') workDir_ += '/';
}

Newfiler::FileInfo Newfiler::Describe(const std::string& relativeName,
                                      const std::vector<unsigned char>& bytes) {
    FileInfo info;
    info.relativeName = relativeName;
    info.fileName = fileNameOf(relativeName);
    info.size = static_cast<unsigned>(bytes.size());
    const std::size_t offsets[5] = {0, bytes.size() / 4, bytes.size() / 2, 3 * bytes.size() / 4,
                                    bytes.size()};
    // For 10 bytes the offsets are 0, 2, 5, 7 and 10. The last equals the size and gives 0, and
    // empty input gives 0 for all five, so no read passes the end.
    for (int i = 0; i < 5; ++i) info.sample[i] = offsets[i] < bytes.size() ? bytes[offsets[i]] : 0;
    // GetBufferMd5 appends to its target, so this needs md5 to be empty in a new FileInfo.
    CFileMd5::GetBufferMd5(bytes.data(), bytes.size(), info.md5);
    return info;
}

bool Newfiler::AddFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A path outside the work folder keeps its full text as its relative name.
    std::string relative = path;
    if (!workDir_.empty() && relative.compare(0, workDir_.size(), workDir_) == 0)
        relative.erase(0, workDir_.size());
    FileInfo info = Describe(relative, bytes);
    info.fullPath = path;
    Update(info);
    return true;
}

void Newfiler::AddNewFiler(const Newfiler& other) {
    for (const auto& [name, info] : other.files_) Update(*info);
}

// Adds to the entries already present and needs the work folder set first. Error codes replace
// exceptions here, so a folder that cannot be read ends the walk and keeps what was found so far.
void Newfiler::ReadFileInfos() {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(workDir_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // generic_string writes '/' as the separator on every platform, so names match those in
        // the lists.
        if (it->is_regular_file(error)) AddFile(it->path().generic_string());
    }
}

unsigned long long Newfiler::TotalBytes() const {
    // Summed in a wider type than the single sizes, so a large set of files does not overflow.
    unsigned long long total = 0;
    for (const auto& [name, info] : files_) total += info->size;
    return total;
}
