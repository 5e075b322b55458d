/*
 * Hashes data and moves whole files between disk and memory. The sha256 functions share one hex
 * routine, and writeFileIfChanged reads the present file through readFile to decide whether a
 * write is needed.
 */
#include "respack/Digest.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace respack {

namespace {
std::string digest(const unsigned char* data, size_t size) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data, size, md, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so byte 0xA7 becomes "a7"; the 32 bytes of SHA-256 give
        // 64 characters.
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}
}  // namespace

std::string sha256Hex(std::string_view data) {
    return digest(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

std::string sha256Hex(const Bytes& data) {
    return digest(data.data(), data.size());
}

std::string sha256File(const std::string& path) {
    Bytes bytes;
    // An unreadable file gives an empty string, while a readable empty file still gives a full 64
    // character digest.
    if (!readFile(path, bytes)) return {};
    return sha256Hex(bytes);
}

bool readFile(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFileIfChanged(const std::string& path, const Bytes& bytes, bool* changed) {
    // Cleared first, so the flag is true only after a completed rename.
    if (changed) *changed = false;
    Bytes existing;
    if (readFile(path, existing) && existing == bytes) return true;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // The error code is not examined here: if the folder is missing, opening the temporary file
    // below fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Write beside and rename, so an interrupted build never leaves half a file behind.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    // The block above has closed the stream by now. The temporary file lies in the target's
    // folder, so the rename replaces the target without copying across file systems.
    std::filesystem::rename(temp, path, ec);
    if (ec) return false;
    if (changed) *changed = true;
    return true;
}

}  // namespace respack
