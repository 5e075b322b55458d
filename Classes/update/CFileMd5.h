#pragma once

#include <cstddef>
#include <string>

// MD5 (RFC 1321) of a buffer or a file as 32 upper-case hex digits.
class CFileMd5 {
public:
    // Appends the digest to the zero-filled buffer `out` (at least 33 bytes). False on failure.
    static bool GetBufferMd5(const void* data, std::size_t size, char* out);
    static bool GetFileMd5(const std::string& path, char* out);
    // The same as text; "" on failure.
    static std::string bufferMd5(const void* data, std::size_t size);
    static std::string fileMd5(const std::string& path);
};
