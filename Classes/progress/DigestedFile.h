#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A player's file replaced whole, with the SHA-256 digests of the copies written whole kept beside
// it and the copy before the last replacement kept as a backup:
//   <path>          the current copy
//   <path>.bak      the copy the last replacement superseded
//   <path>.sha256   one digest per line (lower-case hex): every copy that may be on disk
// A copy whose digest is not in the list was changed after it was written (a failing card, a copy
// torn by a backup tool) and is not to be trusted; its format alone would load most such changes
// as other numbers.
//
// This guards against damage only: the digests are plain and the body's scramble key is in the
// program, so whoever edits the file on purpose can write a matching list as well.
class DigestedFile {
public:
    enum class State {
        Good,        // its digest is listed
        Unchecked,   // no list (a file written before the digests, or a list left without one digest)
        Damaged,     // a list exists and does not hold this copy's digest
        Missing,     // no such file
        Unreadable,  // exists but cannot be read (`error` says why)
    };

    struct Copy {
        State state = State::Missing;
        std::string path;
        std::vector<uint8_t> bytes;
        std::string error;
    };

    explicit DigestedFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }
    std::string digestListPath() const { return path_ + ".sha256"; }

    Copy readCurrent() const { return read(path_); }
    Copy readBackup() const { return read(backupPath()); }

    // Replaces the current copy with `bytes`. In order: the list is rewritten to hold the new digest
    // and those of the good copies now on disk; a good current copy becomes the backup; the new bytes
    // replace the current copy. Each step is an atomic replacement, so a crash between any two leaves
    // every copy on disk listed. A current copy that is damaged is never made the backup. False (with
    // `error`) when the list or the new copy cannot be written; the current copy is then as it was.
    bool replace(const std::vector<uint8_t>& bytes, std::string& error) const;

    // The digests of a list's text: each line that is exactly 64 lower-case hex digits (a trailing
    // "\r" allowed); other lines are ignored, so a damaged line costs only its own copy.
    static std::vector<std::string> parseDigestList(const std::vector<uint8_t>& text);

private:
    Copy read(const std::string& path) const;
    // False when there is no usable list (none, unreadable, or not one digest in it).
    bool readDigestList(std::vector<std::string>& digests) const;

    std::string path_;
};
