#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace zombies::server {

namespace {

void randomBytes(unsigned char* out, size_t count) {
    if (RAND_bytes(out, static_cast<int>(count)) != 1) {
        throw std::runtime_error("[Secrets] the system random generator failed; no secret can be made");
    }
}

// Writes the high half of each byte first, so the byte 63 becomes "3f".
std::string hex(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(count * 2, '0');
    for (size_t i = 0; i < count; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::string Secrets::newSessionToken() {
    std::array<unsigned char, 32> bytes{};
    randomBytes(bytes.data(), bytes.size());
    return hex(bytes.data(), bytes.size());
}

std::string Secrets::newCode(size_t length) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Leaves out the literal's closing NUL, which could otherwise be picked as a character.
    constexpr unsigned kSize = sizeof(kAlphabet) - 1;  // 36
    std::string out;
    out.reserve(length);
    unsigned char byte = 0;
    while (out.size() < length) {
        randomBytes(&byte, 1);
        if (byte >= 252) continue;  // 252 = 7 * 36: reject the rest so every character is equally likely
        // The modulo is even only because of the rejection above: bytes 252 to 255 would map to 0
        // to 3 and favour "a" to "d".
        out.push_back(kAlphabet[byte % kSize]);
    }
    return out;
}

std::string Secrets::digest(std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), out, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("[Secrets] SHA-256 failed");
    }
    return hex(out, length);
}

std::string Secrets::sign(std::string_view key, std::string_view text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length) == nullptr) {
        throw std::runtime_error("[Secrets] HMAC-SHA-256 failed");
    }
    return hex(mac, length);
}

bool Secrets::equal(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both;
    // unequal lengths return at once.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zombies::server
