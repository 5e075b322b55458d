#include "progress/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Reads errno, so call it right after the failing call, before close or unlink can change it.
std::string describe(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool exists(const std::string& path) {
    // lstat does not follow links, so a dangling symbolic link counts as a taken name.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The rename is only durable once the folder entry is on disk.
void syncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // save.dat gives ".", /save.dat gives "/", and a/b/save.dat gives a/b.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// write may take fewer bytes than asked: 4096 of 10000 leaves 5904 for the next pass. A call
// interrupted by a signal is repeated.
bool writeFully(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

AtomicFile::ReadResult AtomicFile::readAll(const std::string& path, std::vector<uint8_t>& bytes,
                                           std::string& error) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // error stays untouched here, so callers tell a missing file by the result alone.
        if (errno == ENOENT) return ReadResult::Missing;
        error = describe("cannot open", path);
        return ReadResult::Error;
    }
    uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = describe("cannot read", path);
            ::close(fd);
            // Drops what was read so far, so the caller is not handed half a file.
            bytes.clear();
            return ReadResult::Error;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool AtomicFile::writeAll(const std::string& path, const uint8_t* bytes, size_t size, std::string& error) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = describe("cannot create", temp);
        return false;
    }
    if (!writeFully(fd, bytes, size)) {
        error = describe("cannot write", temp);
    } else if (::fsync(fd) != 0) {
        error = describe("cannot sync", temp);
    } else if (::close(fd) != 0) {
        // The descriptor must not be closed a second time after close fails, so this branch cleans
        // up and returns by itself instead of reaching the shared close below.
        error = describe("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = describe("cannot rename the new copy over", path);
        ::unlink(temp.c_str());
        return false;
    } else {
        syncFolderOf(path);
        return true;
    }
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
}

bool AtomicFile::linkOrCopy(const std::string& from, const std::string& to, std::string& error) {
    const std::string temp = to + ".tmp";
    ::unlink(temp.c_str());
    if (::link(from.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), to.c_str()) == 0) {
            syncFolderOf(to);
            return true;
        }
        error = describe("cannot rename the new copy over", to);
        ::unlink(temp.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (readAll(from, bytes, error) != ReadResult::Ok) {
        if (error.empty()) error = "no file " + from + " to copy";
        return false;
    }
    return writeAll(to, bytes, error);
}

std::string AtomicFile::moveAside(const std::string& path, const std::string& suffix, std::string& error) {
    for (int n = 0; n < 1000; ++n) {
        std::string target = path + suffix;
        if (n > 0) target.append(".").append(std::to_string(n));
        // link() refuses an existing name, so an earlier copy is never replaced even in a race.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                error = describe("cannot remove", path);
                ::unlink(target.c_str());
                return {};
            }
            syncFolderOf(path);
            return target;
        }
        if (errno == EEXIST) continue;
        // Folders without hard links: take a free name and rename.
        if (exists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            syncFolderOf(path);
            return target;
        }
        error = describe("cannot move aside", path);
        return {};
    }
    error = "no free name to move " + path + " aside";
    return {};
}
