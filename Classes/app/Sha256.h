#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// SHA-256 of a buffer as 64 lower-case hex digits (the form sha256sum prints), through libcrypto.
class Sha256 {
public:
    static std::string hex(const void* data, std::size_t size);
    static std::string hex(const std::vector<uint8_t>& bytes) { return hex(bytes.data(), bytes.size()); }
    // True for exactly 64 lower-case hex digits.
    static bool isHexDigest(const std::string& text);
};
