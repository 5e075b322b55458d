#include "progress/PlayerDataFile.h"

#include <cstring>
#include <type_traits>

#include "app/ByteBuffer.h"
#include "app/ByteBufferException.h"
#include "app/WorldPacket.h"
#include "data/unEncrypt.h"
#include "progress/DailyMissionBlock.h"
#include "progress/PlayerDataFields.h"

namespace {

// Four 32-bit words per card, as visitSpecialSkillFields lists them. A word added there has to
// raise this too, since the reader's length check and the size reserved in build rest on it.
constexpr size_t kCardBytes = 16;

// The bytes of a report with every text empty: the smallest a stored report can be.
const size_t kEmptyReportBytes = [] {
    size_t bytes = 0;
    BattleSummary blank;
    visitBattleSummaryFields(blank, [&](const char*, const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            bytes += sizeof(uint32_t);
        } else {
            bytes += sizeof(field);
        }
    });
    return bytes;
}();

size_t reportBytes(const BattleSummary& report) {
    return kEmptyReportBytes + report.id.size() + report.version.size() + report.record.size();
}

uint32_t hexValue(const HexData& value) {
    return static_cast<uint32_t>(value.getInt());
}

// Writes every field of the record (see PlayerDataFields.h) as the current version stores it.
struct RecordWriter {
    ByteBuffer& body;
    bool withCards;

    void operator()(const char*, const HexData& value, int) { body << hexValue(value); }
    void operator()(const char*, uint32_t value, int) { body << value; }
    void operator()(const char*, float value, int) { body << value; }
    template <size_t N>
    void operator()(const char*, const std::array<uint8_t, N>& flags, int) {
        body.append(flags.data(), flags.size());
    }
    template <typename T, size_t N>
    void operator()(const char*, const std::array<T, N>& values, int) {
        for (T value : values) body << value;
    }
    void operator()(const char*, const std::vector<SpecialSkillInfo>& cards, int) {
        body << static_cast<uint32_t>(withCards ? cards.size() : 0);
        if (!withCards) return;
        for (const SpecialSkillInfo& card : cards)
            visitSpecialSkillFields(card,
                                    [this](const char*, const HexData& word) { body << hexValue(word); });
    }
    void operator()(const char*, const std::vector<BattleSummary>& reports, int) {
        body << static_cast<uint32_t>(reports.size());
        for (const BattleSummary& report : reports) {
            visitBattleSummaryFields(report, [this](const char*, const auto& field) {
                if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
                    body << static_cast<uint32_t>(field.size());
                    body.append(field);
                } else {
                    body << field;
                }
            });
        }
    }
};

// Reads the fields a file of `version` holds, naming the section it is in for the error text;
// newer fields keep the record's defaults.
struct RecordReader {
    ByteBuffer& body;
    int32_t version;
    // Refers to a local of parseCurrent, so its catch block can tell how far the walk had come.
    const char*& section;

    bool holds(int since) {
        if (since > 1 && version < since) return false;
        section = since == 1  ? "record"
                  : since < 4 ? "air-strike cards"
                  : since < 6 ? "skill and login state"
                              : "battle reports";
        return true;
    }
    void operator()(const char*, HexData& value, int since) {
        if (holds(since)) value = body.read<uint32_t>();
    }
    void operator()(const char*, uint32_t& value, int since) {
        if (holds(since)) value = body.read<uint32_t>();
    }
    void operator()(const char*, float& value, int since) {
        if (holds(since)) value = body.read<float>();
    }
    template <size_t N>
    void operator()(const char*, std::array<uint8_t, N>& flags, int since) {
        if (!holds(since)) return;
        for (uint8_t& flag : flags) flag = body.read<uint8_t>() != 0 ? 1 : 0;
    }
    template <typename T, size_t N>
    void operator()(const char*, std::array<T, N>& values, int since) {
        if (!holds(since)) return;
        for (T& value : values) value = body.read<T>();
    }
    void operator()(const char*, std::vector<SpecialSkillInfo>& cards, int since) {
        if (!holds(since)) return;
        const uint32_t count = body.read<uint32_t>();
        if (static_cast<uint64_t>(count) * kCardBytes > body.size() - body.rpos()) {
            throw ByteBufferException(false, body.rpos(), static_cast<size_t>(count) * kCardBytes,
                                      body.size());
        }
        cards.clear();
        for (uint32_t i = 0; i < count; ++i) {
            SpecialSkillInfo card;
            visitSpecialSkillFields(card,
                                    [this](const char*, HexData& word) { word = body.read<uint32_t>(); });
            cards.push_back(card);
        }
    }
    void operator()(const char*, std::vector<BattleSummary>& reports, int since) {
        if (!holds(since)) return;
        const uint32_t count = body.read<uint32_t>();
        need(static_cast<uint64_t>(count) * kEmptyReportBytes);
        reports.clear();
        reports.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            BattleSummary report;
            visitBattleSummaryFields(report, [this](const char*, auto& field) {
                if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
                    const uint32_t length = body.read<uint32_t>();
                    need(length);
                    field.assign(reinterpret_cast<const char*>(body.contents()) + body.rpos(), length);
                    body.rpos(body.rpos() + length);
                } else {
                    field = body.read<std::decay_t<decltype(field)>>();
                }
            });
            reports.push_back(std::move(report));
        }
    }
    // A count or length read from the file is checked against the bytes left before anything is
    // made for it: a damaged count must not become a huge allocation.
    void need(uint64_t bytes) {
        if (bytes > body.size() - body.rpos())
            throw ByteBufferException(false, body.rpos(), static_cast<size_t>(bytes), body.size());
    }
};

// --- legacy image: the in-memory record of an older release, HexData as 9 text bytes + 1 flag byte.
constexpr size_t kLegacyCoins = 0, kLegacyExp = 10, kLegacyLevel = 20, kLegacyCrystals = 30;
constexpr size_t kLegacyUnlockCode = 40, kLegacyUnlockMani = 44, kLegacyOffline = 54, kLegacyLogin = 64;
// The scene arrays lie back to back for 50 scenes: 128 + 8 * 50 = 528 and 528 + 4 * 50 = 728, with
// the unlock flags ending at 778. The guide tags have the 54 bytes from 74 up to 128.
constexpr size_t kLegacyGuide = 74, kLegacyTimePoints = 128, kLegacyWeapons = 528, kLegacyHadUnlock = 728;
constexpr size_t kHexImageBytes = 10;

void putHexImage(uint8_t* image, const HexData& value) {
    std::memset(image, 0, kHexImageBytes);
    // Copying at most 8 characters leaves byte 8 at the zero set above, so the text always has the
    // end that takeHexImage insists on.
    std::strncpy(reinterpret_cast<char*>(image), value.getText(), 8);
    image[9] = value.isSet() ? 1 : 0;
}

// False when the text bytes are not lowercase or uppercase hex digits ended by a zero within nine
// bytes: such an image was not written by the game.
bool takeHexImage(const uint8_t* image, HexData& out, const char* field, std::string& error) {
    char text[10] = {};
    std::memcpy(text, image, 9);
    const size_t len = strnlen(text, 9);
    if (len == 9) {
        error = std::string("legacy record: the text of ") + field + " has no end";
        return false;
    }
    int value = 0;
    // Empty text skips the conversion and counts as 0. The flag byte after the text is not
    // consulted, and `out` changes only on success.
    if (len > 0 && !HexData::HexToDec(text, value)) {
        error = std::string("legacy record: ") + field + " is not hexadecimal text";
        return false;
    }
    out = static_cast<unsigned int>(value);
    return true;
}

// Goes through ByteBuffer rather than a pointer cast, since the image is a plain byte array with
// no alignment promised for wider types. putNumber uses the same route, so both agree on byte
// order.
template <typename T>
T takeNumber(const uint8_t* image, size_t offset) {
    ByteBuffer view;
    view.append(image + offset, sizeof(T));
    return view.read<T>(0);
}

template <typename T>
void putNumber(uint8_t* image, size_t offset, T value) {
    ByteBuffer view;
    view << value;
    std::memcpy(image + offset, view.contents(), sizeof(T));
}

}  // namespace

// Compares at most ten bytes as text; the spare zero ends the string, and a shorter file is
// compared as far as it goes.
bool PlayerDataFile::isCurrent(const std::vector<uint8_t>& bytes) {
    char text[11] = {};
    if (!bytes.empty()) std::memcpy(text, bytes.data(), bytes.size() < 10 ? bytes.size() : 10);
    return std::strcmp(text, kHeaderText) == 0;
}

PlayerDataFile::Parsed PlayerDataFile::parse(const std::vector<uint8_t>& bytes, const char* key,
                                             const PlayerDataNode& defaults) {
    Parsed out;
    out.record = defaults;
    if (isCurrent(bytes)) {
        out.kind = Kind::Current;
        parseCurrent(bytes, key, out);
    } else {
        out.kind = Kind::Legacy;
        parseLegacy(bytes, out);
    }
    // A failed parse may already have overwritten some fields, so the whole record goes back to
    // the defaults. The kind, version and error text stay for the caller.
    if (!out.ok) {
        out.record = defaults;
        out.hasMissions = false;
        out.missions.clear();
    }
    return out;
}

void PlayerDataFile::parseCurrent(const std::vector<uint8_t>& bytes, const char* key, Parsed& out) {
    ByteBuffer file;
    file.append(bytes.data(), bytes.size());
    std::string header;
    PlayerDataNode& r = out.record;
    const char* section = "header";
    try {
        file >> header;
        out.version = file.read<int32_t>();

        std::vector<uint8_t> plain(bytes.begin() + static_cast<std::ptrdiff_t>(file.rpos()), bytes.end());
        // Only the body is encoded, and only above version 4. build applies the same function, so
        // a second pass with the same key has to restore the plain bytes.
        if (out.version > 4) unEncrypt(plain.data(), plain.size(), key);
        ByteBuffer body;
        body.append(plain.data(), plain.size());

        visitPlayerDataFields(r, RecordReader{body, out.version, section});
        if (out.version > 3) {
            section = "daily missions";
            out.missions = DailyMissionBlock::read(body);
            out.hasMissions = true;
        }
        // Bytes left after the last known section are counted, not treated as an error.
        out.trailingBytes = body.size() - body.rpos();
        out.ok = true;
    } catch (const ByteBufferException& e) {
        out.error = "version " + std::to_string(out.version) + " file ends early in its " + section +
                    " (needs " + std::to_string(e.getESize()) + " bytes at body offset " +
                    std::to_string(e.getPos()) + " of " + std::to_string(e.getSize()) + ")";
        // A failure this early comes from the file buffer, possibly before the version was read,
        // so the text about version and body offset would mislead and is replaced.
        if (std::string(section) == "header") {
            out.error = "the header is cut short (" + std::to_string(bytes.size()) + " bytes)";
        }
    }
}

void PlayerDataFile::parseLegacy(const std::vector<uint8_t>& bytes, Parsed& out) {
    PlayerDataNode& r = out.record;
    // Lay the defaults out as an image, then let the file cover it as far as it reaches.
    uint8_t image[kLegacyImageBytes] = {};
    putHexImage(image + kLegacyCoins, r.coins);
    putHexImage(image + kLegacyExp, r.exp);
    putHexImage(image + kLegacyLevel, r.level);
    putHexImage(image + kLegacyCrystals, r.crystals);
    putNumber(image, kLegacyUnlockCode, r.sceneUnlockCode);
    putHexImage(image + kLegacyUnlockMani, r.sceneUnlockWeaponMani);
    putHexImage(image + kLegacyOffline, r.offlineTime);
    putHexImage(image + kLegacyLogin, r.loginTime);
    std::memcpy(image + kLegacyGuide, r.freshManGuideTag.data(), kFreshManGuideTagCount);
    for (int i = 0; i < kMaxSceneCount; ++i) {
        putNumber(image, kLegacyTimePoints + 8 * i, r.bufferSceneUnlockTimePoint[i]);
        putNumber(image, kLegacyWeapons + 4 * i, r.curSceneWeaponID[i]);
    }
    std::memcpy(image + kLegacyHadUnlock, r.hadUnlockScene.data(), kMaxSceneCount);
    // A short file is accepted: 54 bytes replace coins to sceneUnlockWeaponMani and leave
    // offlineTime onward at the defaults. The test also keeps memcpy from getting the null pointer
    // an empty vector may return.
    if (!bytes.empty()) {
        std::memcpy(image, bytes.data(), bytes.size() < kLegacyImageBytes ? bytes.size() : kLegacyImageBytes);
    }

    out.version = 0;
    const struct {
        size_t offset;
        HexData* field;
        const char* name;
    } hexFields[] = {{kLegacyCoins, &r.coins, "coins"},
                     {kLegacyExp, &r.exp, "exp"},
                     {kLegacyLevel, &r.level, "level"},
                     {kLegacyCrystals, &r.crystals, "crystals"},
                     {kLegacyUnlockMani, &r.sceneUnlockWeaponMani, "sceneUnlockWeaponMani"},
                     {kLegacyOffline, &r.offlineTime, "offlineTime"},
                     {kLegacyLogin, &r.loginTime, "loginTime"}};
    // The first bad field returns with its error text and without setting ok, which makes parse
    // discard the fields already taken.
    for (const auto& f : hexFields) {
        if (!takeHexImage(image + f.offset, *f.field, f.name, out.error)) return;
    }
    r.sceneUnlockCode = takeNumber<uint32_t>(image, kLegacyUnlockCode);
    for (int i = 0; i < kFreshManGuideTagCount; ++i)
        r.freshManGuideTag[i] = image[kLegacyGuide + i] != 0 ? 1 : 0;
    for (int i = 0; i < kMaxSceneCount; ++i) {
        r.bufferSceneUnlockTimePoint[i] = takeNumber<int64_t>(image, kLegacyTimePoints + 8 * i);
        r.curSceneWeaponID[i] = takeNumber<int32_t>(image, kLegacyWeapons + 4 * i);
        r.hadUnlockScene[i] = image[kLegacyHadUnlock + i] != 0 ? 1 : 0;
    }
    // Only coins and crystals are raised to 0 when negative; the other hexadecimal fields stay as
    // read.
    if (r.coins.getInt() < 0) r.coins = 0u;
    if (r.crystals.getInt() < 0) r.crystals = 0u;
    out.trailingBytes = bytes.size() > kLegacyImageBytes ? bytes.size() - kLegacyImageBytes : 0;
    out.ok = true;
}

std::vector<uint8_t> PlayerDataFile::build(const PlayerDataNode& record, const DailyMissionMap& missions,
                                           const char* key, bool withCards) {
    WorldPacket header(kHeaderOpcode, 200);
    header << kHeaderText << static_cast<uint32_t>(kCurrentVersion);
    // The exact size, so the body never grows while it is written.
    const size_t cards = withCards ? record.specialSkillInfos.size() : 0;
    size_t reports = sizeof(uint32_t);
    for (const BattleSummary& report : record.battleReports) reports += reportBytes(report);
    WorldPacket body(kBodyOpcode,
                     816 + kCardBytes * cards + reports + DailyMissionBlock::encodedSize(missions));
    visitPlayerDataFields(record, RecordWriter{body, withCards});
    DailyMissionBlock::write(body, missions);

    std::vector<uint8_t> file;
    file.reserve(header.size() + body.size());
    file.insert(file.end(), header.storage().begin(), header.storage().end());
    file.insert(file.end(), body.storage().begin(), body.storage().end());
    unEncrypt(file.data() + header.size(), body.size(), key);
    return file;
}
