#pragma once

#include <string>
#include <string_view>

#include "respack/ImageCodec.h"

namespace respack {

// SHA-256 in lower-case hex.
std::string sha256Hex(std::string_view data);
std::string sha256Hex(const Bytes& data);
// Digest of a file's bytes; empty when it cannot be read.
std::string sha256File(const std::string& path);

bool readFile(const std::string& path, Bytes& out);
// Writes the bytes (creating parent folders) unless the file already holds exactly these bytes, so
// unchanged outputs keep their time stamps. Answers false when writing fails.
bool writeFileIfChanged(const std::string& path, const Bytes& bytes, bool* changed = nullptr);

}  // namespace respack
