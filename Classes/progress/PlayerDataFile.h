#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/MissionState.h"
#include "progress/PlayerDataNode.h"

// The layout of "PlayerDataFile.flist", with no file access: bytes in, record out and back.
//
// Current files (format version 7):
//   header, plain:  "newStorage\0" (11 bytes), u32 version
//   body:           the record and the daily-mission block, little-endian, block-XOR scrambled with
//                   the resource key as a buffer of its own (so the key restarts at body offset 1024,
//                   not at file offset 1024). Bodies of version 4 and lower were written plain.
// Fields newer than a file's version keep their defaults. Files whose first ten bytes are not
// "newStorage" are the header-less raw record image of an older release (see parseLegacy).
class PlayerDataFile {
public:
    static constexpr char kHeaderText[] = "newStorage";
    static constexpr size_t kHeaderBytes = 11 + 4;
    static constexpr int32_t kCurrentVersion = 7;
    static constexpr int32_t kHeaderOpcode = 16;
    static constexpr int32_t kBodyOpcode = 1024;
    // The record fields of a legacy image, up to and including hadUnlockScene.
    static constexpr size_t kLegacyImageBytes = 778;

    enum class Kind { Current, Legacy };

    struct Parsed {
        bool ok = false;
        Kind kind = Kind::Current;
        int32_t version = 0;       // 0 for a legacy image
        PlayerDataNode record;     // file values; untouched defaults where the file has none
        bool hasMissions = false;  // the file carries a daily-mission block (version 4 and up)
        DailyMissionMap missions;
        size_t trailingBytes = 0;  // bytes after the last field (none in files this game writes)
        std::string error;         // why the file does not load, when !ok
    };

    // True when the first ten bytes read "newStorage" (text up to a zero byte or the tenth byte).
    static bool isCurrent(const std::vector<uint8_t>& bytes);

    // Reads a whole file. Never throws: a body that ends early or a count that cannot fit comes back
    // as !ok with the reason. `defaults` supplies the values of fields the file does not hold.
    static Parsed parse(const std::vector<uint8_t>& bytes, const char* key,
                        const PlayerDataNode& defaults = PlayerDataNode());

    // A whole current-version file: header and scrambled body. withCards = false writes a card count of 0
    // and no cards (a new player's file).
    static std::vector<uint8_t> build(const PlayerDataNode& record, const DailyMissionMap& missions,
                                      const char* key, bool withCards = true);

private:
    static void parseCurrent(const std::vector<uint8_t>& bytes, const char* key, Parsed& out);
    static void parseLegacy(const std::vector<uint8_t>& bytes, Parsed& out);
};
