#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads and crash-safe whole-file replacement for the player's files.
class AtomicFile {
public:
    enum class ReadResult { Ok, Missing, Error };

    // Reads the whole file. Missing when it does not exist; Error (with `error`) when it exists but
    // cannot be read.
    static ReadResult readAll(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

    // Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new
    // file whole: the bytes go to "<path>.tmp" in the same folder, are flushed and synced, and the
    // temporary file is renamed over `path`; the folder is synced after. On failure the old file is
    // untouched, the temporary file removed, and `error` says what failed.
    static bool writeAll(const std::string& path, const uint8_t* bytes, size_t size, std::string& error);
    static bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
        return writeAll(path, bytes.data(), bytes.size(), error);
    }

    // Replaces `to` with the bytes of `from` as crash-safely as writeAll: a hard link renamed over `to`
    // (no bytes copied) where the folder allows hard links, otherwise a copy through writeAll.
    static bool linkOrCopy(const std::string& from, const std::string& to, std::string& error);

    // Renames `path` to "<path><suffix>", or "<path><suffix>.1", ".2", ... when that name is taken, so
    // no earlier copy is ever replaced. Returns the new path, or "" (with `error`) when it failed.
    static std::string moveAside(const std::string& path, const std::string& suffix, std::string& error);
};
