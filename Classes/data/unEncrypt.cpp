#include "data/unEncrypt.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {
// XORs one block (at most 1024 bytes) with the key starting at key index 0.
void scrambleBlock(unsigned char* block, size_t length, const char* key, size_t keyLength) {
    size_t k = 0;
    for (size_t i = 0; i < length; ++i) {
        block[i] ^= static_cast<unsigned char>(key[k]);
        if (++k == keyLength) k = 0;
    }
}
}  // namespace

void unEncrypt(unsigned char* buffer, unsigned long length, const char* key) {
    if (buffer == nullptr || length == 0 || key == nullptr || key[0] == '\0') return;
    const size_t keyLength = std::strlen(key);
    for (unsigned long offset = 0; offset < length; offset += kScrambleBlockSize) {
        const unsigned long chunk =
            length - offset < kScrambleBlockSize ? length - offset : kScrambleBlockSize;
        scrambleBlock(buffer + offset, chunk, key, keyLength);
    }
}

void unEncrypt(std::vector<unsigned char>& bytes, const char* key) {
    if (!bytes.empty()) unEncrypt(bytes.data(), static_cast<unsigned long>(bytes.size()), key);
}

unsigned char* unEncrypt(const char* path, unsigned long& length, const char* key) {
    if (path == nullptr) return nullptr;
    // A folder opens for reading on POSIX systems and reports an absurd size at its end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file) return nullptr;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return nullptr;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return nullptr;

    // Read whole, then descramble in place: the block positions then never depend on how the
    // operating system cut the reads.
    const unsigned long total = static_cast<unsigned long>(size);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[total > 0 ? total : 1]);
    unsigned long done = 0;
    while (done < total) {
        const size_t got = std::fread(buffer.get() + done, 1, total - done, file.get());
        if (got == 0) break;
        done += got;
    }
    if (done != total) return nullptr;  // truncated while reading: no half-descrambled data
    unEncrypt(buffer.get(), total, key);
    length = total;
    return buffer.release();
}
