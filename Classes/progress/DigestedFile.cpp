#include "progress/DigestedFile.h"

#include <algorithm>

#include "app/Sha256.h"
#include "engine/core/Log.h"
#include "progress/AtomicFile.h"

namespace {

bool listed(const std::vector<std::string>& digests, const std::string& digest) {
    return std::find(digests.begin(), digests.end(), digest) != digests.end();
}

void addOnce(std::vector<std::string>& digests, const std::string& digest) {
    if (!digest.empty() && !listed(digests, digest)) digests.push_back(digest);
}

}  // namespace

std::vector<std::string> DigestedFile::parseDigestList(const std::vector<uint8_t>& text) {
    std::vector<std::string> digests;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = begin;
        while (end < text.size() && text[end] != '\n') ++end;
        std::string line(text.begin() + static_cast<std::ptrdiff_t>(begin),
                         text.begin() + static_cast<std::ptrdiff_t>(end));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Sha256::isHexDigest(line)) addOnce(digests, line);
        begin = end + 1;
    }
    return digests;
}

bool DigestedFile::readDigestList(std::vector<std::string>& digests) const {
    std::vector<uint8_t> text;
    std::string error;
    if (AtomicFile::readAll(digestListPath(), text, error) != AtomicFile::ReadResult::Ok) return false;
    digests = parseDigestList(text);
    return !digests.empty();
}

DigestedFile::Copy DigestedFile::read(const std::string& path) const {
    Copy copy;
    copy.path = path;
    switch (AtomicFile::readAll(path, copy.bytes, copy.error)) {
        case AtomicFile::ReadResult::Missing:
            copy.state = State::Missing;
            return copy;
        case AtomicFile::ReadResult::Error:
            copy.state = State::Unreadable;
            return copy;
        case AtomicFile::ReadResult::Ok:
            break;
    }
    std::vector<std::string> digests;
    if (!readDigestList(digests)) {
        copy.state = State::Unchecked;
    } else {
        copy.state = listed(digests, Sha256::hex(copy.bytes)) ? State::Good : State::Damaged;
    }
    return copy;
}

bool DigestedFile::replace(const std::vector<uint8_t>& bytes, std::string& error) const {
    const Copy current = readCurrent();
    const Copy backup = readBackup();
    const bool keepCurrent = current.state == State::Good || current.state == State::Unchecked;

    std::vector<std::string> digests;
    addOnce(digests, Sha256::hex(bytes));
    if (keepCurrent) addOnce(digests, Sha256::hex(current.bytes));
    // Listed until the next replacement supersedes it, in case this one stops before the rotation.
    if (backup.state == State::Good) addOnce(digests, Sha256::hex(backup.bytes));
    std::string list;
    for (const std::string& digest : digests) list += digest + "\n";
    if (!AtomicFile::writeAll(digestListPath(), reinterpret_cast<const uint8_t*>(list.data()), list.size(),
                              error))
        return false;

    if (keepCurrent && !AtomicFile::linkOrCopy(path_, backupPath(), error)) {
        // The save itself matters more than its backup: go on without one.
        engine::log(engine::LogLevel::Warn, "DigestedFile", "no backup of %s this time: %s", path_.c_str(),
                    error.c_str());
        error.clear();
    }
    return AtomicFile::writeAll(path_, bytes, error);
}
