// The save file: current files (header and scrambled body) and header-less legacy images. Whatever
// loads must write back out and load again to the same file. The same bytes read as the digest list
// beside the file give only well-formed digests.

#include <vector>

#include "FuzzSupport.h"
#include "ZombiesConfig.h"
#include "app/Sha256.h"
#include "progress/DigestedFile.h"
#include "progress/PlayerDataFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const char* key = zombies::config::kResourceKey;
    for (const std::string& digest : DigestedFile::parseDigestList(bytes))
        if (!Sha256::isHexDigest(digest)) __builtin_trap();
    (void)PlayerDataFile::isCurrent(bytes);
    const PlayerDataFile::Parsed parsed = PlayerDataFile::parse(bytes, key);
    if (!parsed.ok) {
        if (parsed.error.empty()) __builtin_trap();  // a refused file says why
        return 0;
    }
    const std::vector<uint8_t> written = PlayerDataFile::build(parsed.record, parsed.missions, key);
    const PlayerDataFile::Parsed again = PlayerDataFile::parse(written, key);
    if (!again.ok || again.kind != PlayerDataFile::Kind::Current ||
        again.version != PlayerDataFile::kCurrentVersion || again.trailingBytes != 0)
        __builtin_trap();
    if (PlayerDataFile::build(again.record, again.missions, key) != written) __builtin_trap();
    return 0;
}
