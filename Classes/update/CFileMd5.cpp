/*
 * Computes MD5 digests through OpenSSL's EVP interface, from memory in one step or from a file in
 * chunks, and both paths end in finish for the hex text. An empty string stands for failure
 * throughout, and the char buffer variants turn it into false.
 */
#include "update/CFileMd5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Ends the digest, so the context takes no more data afterwards. Each byte becomes two digits,
// 0x0A giving "0A", so MD5's 16 bytes give 32 characters.
std::string finish(EVP_MD_CTX* ctx) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &length) != 1) return {};
    std::string text;
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof(byte), "%02X", digest[i]);
        text += byte;
    }
    return text;
}

}  // namespace

std::string CFileMd5::bufferMd5(const void* data, std::size_t size) {
    DigestContext ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return {};
    // Empty input skips the update, so data may be null then, and the result is the valid digest
    // of zero bytes.
    if (size > 0 && EVP_DigestUpdate(ctx.get(), data, size) != 1) return {};
    return finish(ctx.get());
}

std::string CFileMd5::fileMd5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    DigestContext ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return {};
    std::vector<char> chunk(64 * 1024);
    // The last read usually comes up short and sets the fail state, yet gcount still tells how
    // many bytes arrived: 100 KB is hashed as 64 KB and then 36 KB.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), chunk.data(), static_cast<std::size_t>(got)) != 1)
            return {};
    }
    // Reaching the end also stops the loop; only bad() marks a real read error, whose partial
    // digest must not be returned.
    if (in.bad()) return {};
    return finish(ctx.get());
}

bool CFileMd5::GetBufferMd5(const void* data, std::size_t size, char* out) {
    const std::string text = bufferMd5(data, size);
    if (text.empty() || !out) return false;
    std::strcat(out, text.c_str());
    return true;
}

bool CFileMd5::GetFileMd5(const std::string& path, char* out) {
    const std::string text = fileMd5(path);
    if (text.empty() || !out) return false;
    std::strcat(out, text.c_str());
    return true;
}
