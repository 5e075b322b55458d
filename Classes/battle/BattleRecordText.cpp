#include "battle/BattleRecordText.h"

#include <openssl/evp.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

using nlohmann::json;

namespace {

using Kind = BattleRecord::InputKind;

constexpr int kMaxDepth = 6;
constexpr std::size_t kMaxSaveBytes = 1u << 20;
constexpr std::size_t kMaxDefaultsBytes = 1u << 20;
constexpr std::size_t kMaxRules = 4096;
constexpr std::size_t kMaxCounters = 256;
constexpr std::size_t kMaxBuildChars = 64;
constexpr int kMaxTouchId = 15;
constexpr int kMaxSceneId = 1000;

struct Kinds {
    Kind kind;
    const char* name;
    bool touch;
};
constexpr Kinds kKinds[] = {
    {Kind::TouchDown, "down", true}, {Kind::TouchMove, "move", true},
    {Kind::TouchUp, "up", true},     {Kind::TouchCancel, "cancel", true},
    {Kind::BackKey, "back", false},  {Kind::WindowClosed, "closed", false},
    {Kind::Leave, "leave", false},
};

// A refusal, carrying the field it is about.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& field, const std::string& why) {
    throw Refusal(field + ": " + why);
}

// The nesting of the text, found before the JSON reader (which recurses) sees it.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

const json& member(const json& object, const char* name, const std::string& path) {
    if (!object.is_object()) refuse(path, "is not an object");
    const auto it = object.find(name);
    if (it == object.end()) refuse(path + "." + name, "is missing");
    return *it;
}

long long wholeNumber(const json& value, const std::string& path, long long low, long long high) {
    if (!value.is_number_integer()) refuse(path, "is not a whole number");
    long long n = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            refuse(path, "is out of range");
        n = static_cast<long long>(u);
    } else {
        n = value.get<long long>();
    }
    if (n < low || n > high) refuse(path, "is out of range");
    return n;
}

unsigned long long count(const json& value, const std::string& path) {
    if (!value.is_number_unsigned()) refuse(path, "is not a count");
    return value.get<unsigned long long>();
}

double real(const json& value, const std::string& path, double low, double high) {
    if (!value.is_number()) refuse(path, "is not a number");
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < low || d > high) refuse(path, "is out of range");
    return d;
}

float single(const json& value, const std::string& path, double low, double high) {
    return static_cast<float>(real(value, path, low, high));
}

bool flag(const json& value, const std::string& path) {
    if (!value.is_boolean()) refuse(path, "is not true or false");
    return value.get<bool>();
}

const json& array(const json& value, const std::string& path, std::size_t most) {
    if (!value.is_array()) refuse(path, "is not a list");
    if (value.size() > most) refuse(path, "has too many entries");
    return value;
}

std::string text(const json& value, const std::string& path, std::size_t most) {
    if (!value.is_string()) refuse(path, "is not a text");
    const auto& s = value.get_ref<const std::string&>();
    if (s.size() > most) refuse(path, "is too long");
    return s;
}

std::string toHex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::vector<std::uint8_t> fromHex(const std::string& s, const std::string& path) {
    if (s.size() % 2 != 0) refuse(path, "has an odd number of hex digits");
    std::vector<std::uint8_t> out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int high = hexDigit(s[i]);
        const int low = hexDigit(s[i + 1]);
        if (high < 0 || low < 0) refuse(path, "holds a character that is not a lower-case hex digit");
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return out;
}

std::uint64_t digestOf(const json& value, const std::string& path) {
    const std::string s = text(value, path, 16);
    if (s.size() != 16) refuse(path, "is not 16 hex digits");
    std::uint64_t out = 0;
    for (char c : s) {
        const int d = hexDigit(c);
        if (d < 0) refuse(path, "is not 16 hex digits");
        out = out << 4 | static_cast<std::uint64_t>(d);
    }
    return out;
}

// ------------------------------------------------------------------------------------- writing

json randomsJson(const BattleRecord::Randoms& r) {
    return {{"lrand48", r.lrand48}, {"mt", r.mt}};
}

json rulesJson(const std::vector<ZombieDeadProManager::LiveState::Rule>& rules) {
    json out = json::array();
    for (const auto& r : rules)
        out.push_back({r.duration, r.remaining, r.elapsed, r.cycles, r.active, r.armed});
    return out;
}

json oddsJson(const ZombieDeadProManager::LiveState& s) {
    json incomes = json::array();
    for (const IncomingCountInfo& i : s.incomes)
        incomes.push_back({i.id, i.lastCoins, i.period, i.ratio, i.timer});
    return {
        {"rules1", rulesJson(s.rules1)},
        {"rules2", rulesJson(s.rules2)},
        {"rules3", rulesJson(s.rules3)},
        {"decreaseTimers", s.decreaseTimers},
        {"incomes", incomes},
        {"totals", {s.totalDeadPro, s.baseDeadPro, s.weaponK, s.sessionTime, s.offlineBuffTime}},
        {"loadedRunTime", s.loadedRunTime},
        {"flags",
         {s.newUserBuff, s.newConsumeBuff, s.firstLoginBuff, s.offLineBuff, s.specialBuff, s.newUserStored}}};
}

// ------------------------------------------------------------------------------------- reading

BattleRecord::Randoms readRandoms(const json& value, const std::string& path) {
    BattleRecord::Randoms r;
    r.lrand48 = static_cast<std::uint64_t>(
        wholeNumber(member(value, "lrand48", path), path + ".lrand48", 0, (1LL << 48) - 1));
    const json& mt = array(member(value, "mt", path), path + ".mt", 626);
    if (mt.size() != 626) refuse(path + ".mt", "does not hold 626 words");
    for (const json& w : mt)
        r.mt.push_back(static_cast<std::uint32_t>(wholeNumber(w, path + ".mt", 0, 0xffffffffLL)));
    if (r.mt[624] > 624 || r.mt[625] > 625) refuse(path + ".mt", "reads outside its words");
    return r;
}

std::vector<ZombieDeadProManager::LiveState::Rule> readRules(const json& value, const std::string& path) {
    std::vector<ZombieDeadProManager::LiveState::Rule> out;
    for (const json& r : array(value, path, kMaxRules)) {
        if (!r.is_array() || r.size() != 6) refuse(path, "holds a rule that is not six values");
        out.push_back({single(r[0], path, -1e9, 1e9), single(r[1], path, -1e9, 1e9),
                       single(r[2], path, -1e9, 1e9), static_cast<int>(wholeNumber(r[3], path, 0, 1LL << 30)),
                       flag(r[4], path), flag(r[5], path)});
    }
    return out;
}

ZombieDeadProManager::LiveState readOdds(const json& value, const std::string& path) {
    ZombieDeadProManager::LiveState s;
    s.rules1 = readRules(member(value, "rules1", path), path + ".rules1");
    s.rules2 = readRules(member(value, "rules2", path), path + ".rules2");
    s.rules3 = readRules(member(value, "rules3", path), path + ".rules3");
    for (const json& t : array(member(value, "decreaseTimers", path), path + ".decreaseTimers", kMaxRules))
        s.decreaseTimers.push_back(single(t, path + ".decreaseTimers", -1e9, 1e9));
    for (const json& i : array(member(value, "incomes", path), path + ".incomes", kMaxRules)) {
        if (!i.is_array() || i.size() != 5)
            refuse(path + ".incomes", "holds an entry that is not five values");
        s.incomes.push_back(IncomingCountInfo{
            static_cast<int>(wholeNumber(i[0], path, 0, 1000)), single(i[1], path, -1e12, 1e12),
            single(i[2], path, 0, 1e9), single(i[3], path, -1e12, 1e12), single(i[4], path, -1e9, 1e9)});
    }
    const json& totals = array(member(value, "totals", path), path + ".totals", 5);
    if (totals.size() != 5) refuse(path + ".totals", "does not hold five values");
    s.totalDeadPro = single(totals[0], path + ".totals", -1e9, 1e9);
    s.baseDeadPro = single(totals[1], path + ".totals", -1e9, 1e9);
    s.weaponK = single(totals[2], path + ".totals", -1e9, 1e9);
    s.sessionTime = single(totals[3], path + ".totals", -1e9, 1e9);
    s.offlineBuffTime = single(totals[4], path + ".totals", -1e9, 1e9);
    s.loadedRunTime = static_cast<int>(wholeNumber(member(value, "loadedRunTime", path), path, 0, 1LL << 30));
    const json& flags = array(member(value, "flags", path), path + ".flags", 6);
    if (flags.size() != 6) refuse(path + ".flags", "does not hold six flags");
    bool* const out[] = {&s.newUserBuff, &s.newConsumeBuff, &s.firstLoginBuff,
                         &s.offLineBuff, &s.specialBuff,    &s.newUserStored};
    for (std::size_t i = 0; i < 6; ++i) *out[i] = flag(flags[i], path + ".flags");
    return s;
}

BattleRecord::Start readStart(const json& value) {
    const std::string path = "start";
    BattleRecord::Start s;
    s.save = fromHex(text(member(value, "save", path), "start.save", 2 * kMaxSaveBytes), "start.save");
    s.defaults = text(member(value, "defaults", path), "start.defaults", kMaxDefaultsBytes);
    s.odds = readOdds(member(value, "odds", path), "start.odds");
    for (const json& c : array(member(value, "statistics", path), "start.statistics", kMaxCounters))
        s.statistics.push_back(static_cast<int>(wholeNumber(c, "start.statistics", INT32_MIN, INT32_MAX)));
    s.wallSeconds = real(member(value, "wall", path), "start.wall", 0, 1e11);
    s.upTimeSeconds = real(member(value, "upTime", path), "start.upTime", 0, 1e11);
    s.mani = static_cast<unsigned>(wholeNumber(member(value, "mani", path), "start.mani", 1, 1000000));
    const json& frame = array(member(value, "frame", path), "start.frame", 2);
    if (frame.size() != 2) refuse("start.frame", "is not a width and a height");
    s.frameWidth = static_cast<int>(wholeNumber(frame[0], "start.frame", 16, 16384));
    s.frameHeight = static_cast<int>(wholeNumber(frame[1], "start.frame", 16, 16384));
    s.built = readRandoms(member(value, "built", path), "start.built");
    s.entered = readRandoms(member(value, "entered", path), "start.entered");
    return s;
}

Kind kindOf(const std::string& name, bool& touch) {
    for (const Kinds& k : kKinds)
        if (name == k.name) {
            touch = k.touch;
            return k.kind;
        }
    refuse("inputs", "holds an unknown kind \"" + name.substr(0, 16) + "\"");
}

BattleRecord readRecord(const json& root) {
    if (!root.is_object()) refuse("record", "is not an object");
    BattleRecord r;
    r.format = static_cast<int>(wholeNumber(member(root, "format", "record"), "format", 0, 1 << 20));
    if (r.format != BattleRecord::kFormat)
        refuse("format", "is " + std::to_string(r.format) + ", this reader knows " +
                             std::to_string(BattleRecord::kFormat));
    r.build = text(member(root, "build", "record"), "build", kMaxBuildChars);
    for (char c : r.build)
        if (c < 0x21 || c > 0x7e) refuse("build", "holds a character that is not printable");
    r.account = text(member(root, "account", "record"), "account", 20);
    for (char c : r.account)
        if (c < '0' || c > '9') refuse("account", "is not a user id");
    r.sceneId = static_cast<int>(wholeNumber(member(root, "scene", "record"), "scene", 1, kMaxSceneId));
    r.start = readStart(member(root, "start", "record"));

    unsigned long long frames = 0;
    for (const json& run : array(member(root, "frames", "record"), "frames", BattleRecordText::kMaxFrames)) {
        if (!run.is_array() || run.size() != 2)
            refuse("frames", "holds a run that is not a count and a length");
        const unsigned long long n = count(run[0], "frames");
        if (n == 0) refuse("frames", "holds a run of no frames");
        frames += n;
        if (frames > BattleRecordText::kMaxFrames) refuse("frames", "runs longer than eight hours");
        const float seconds = single(run[1], "frames", 0, BattleRecordText::kMaxFrameSeconds);
        if (!(seconds > 0)) refuse("frames", "holds a frame of no length");
        r.frames.push_back({static_cast<std::uint32_t>(n), seconds});
    }

    std::uint32_t lastFrame = 0;
    for (const json& in : array(member(root, "inputs", "record"), "inputs", BattleRecordText::kMaxInputs)) {
        if (!in.is_array() || in.size() < 2)
            refuse("inputs", "holds an entry that is not a frame and a kind");
        BattleRecord::Input input;
        input.frame =
            static_cast<std::uint32_t>(wholeNumber(in[0], "inputs", 0, static_cast<long long>(frames)));
        if (input.frame < lastFrame) refuse("inputs", "are out of frame order");
        lastFrame = input.frame;
        bool touch = false;
        input.kind = kindOf(text(in[1], "inputs", 16), touch);
        if (in.size() != (touch ? 5u : 2u)) refuse("inputs", "holds an entry of the wrong length");
        if (touch) {
            input.touchId = static_cast<int>(wholeNumber(in[2], "inputs", 0, kMaxTouchId));
            input.x =
                single(in[3], "inputs", -BattleRecordText::kMaxCoordinate, BattleRecordText::kMaxCoordinate);
            input.y =
                single(in[4], "inputs", -BattleRecordText::kMaxCoordinate, BattleRecordText::kMaxCoordinate);
        }
        r.inputs.push_back(input);
    }

    const json& checkpoints =
        array(member(root, "checkpoints", "record"), "checkpoints", BattleRecordText::kMaxFrames);
    if (checkpoints.size() != frames / BattleRecord::kCheckpointFrames)
        refuse("checkpoints", "do not match the frames");
    for (const json& c : checkpoints) r.checkpoints.push_back(digestOf(c, "checkpoints"));

    const json& outcome = member(root, "outcome", "record");
    r.outcome.frames = static_cast<std::uint32_t>(
        wholeNumber(member(outcome, "frames", "outcome"), "outcome.frames", 0, BattleRecordText::kMaxFrames));
    if (r.outcome.frames != frames) refuse("outcome.frames", "does not match the frames");
    r.outcome.spent = count(member(outcome, "spent", "outcome"), "outcome.spent");
    r.outcome.won = count(member(outcome, "won", "outcome"), "outcome.won");
    r.outcome.kills = count(member(outcome, "kills", "outcome"), "outcome.kills");
    r.outcome.biggestCatch = count(member(outcome, "biggestCatch", "outcome"), "outcome.biggestCatch");
    r.outcome.digest = digestOf(member(outcome, "digest", "outcome"), "outcome.digest");
    return r;
}

}  // namespace

std::uint32_t BattleRecord::frameCount() const {
    std::uint32_t n = 0;
    for (const FrameRun& run : frames) n += run.count;
    return n;
}

const char* BattleRecordText::kindName(BattleRecord::InputKind kind) {
    for (const Kinds& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

std::string BattleRecordText::hex64(std::uint64_t value) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(value));
    return out;
}

std::string BattleRecordText::write(const BattleRecord& r) {
    json frames = json::array();
    for (const BattleRecord::FrameRun& run : r.frames) frames.push_back({run.count, run.seconds});
    json inputs = json::array();
    for (const BattleRecord::Input& in : r.inputs) {
        bool touch = false;
        kindOf(kindName(in.kind), touch);
        if (touch)
            inputs.push_back({in.frame, kindName(in.kind), in.touchId, in.x, in.y});
        else
            inputs.push_back({in.frame, kindName(in.kind)});
    }
    json checkpoints = json::array();
    for (std::uint64_t c : r.checkpoints) checkpoints.push_back(hex64(c));
    const BattleRecord::Start& s = r.start;
    json root = {
        {"format", r.format},
        {"build", r.build},
        {"account", r.account},
        {"scene", r.sceneId},
        {"start",
         {{"save", toHex(s.save)},
          {"defaults", s.defaults},
          {"odds", oddsJson(s.odds)},
          {"statistics", s.statistics},
          {"wall", s.wallSeconds},
          {"upTime", s.upTimeSeconds},
          {"mani", s.mani},
          {"frame", {s.frameWidth, s.frameHeight}},
          {"built", randomsJson(s.built)},
          {"entered", randomsJson(s.entered)}}},
        {"frames", frames},
        {"inputs", inputs},
        {"checkpoints", checkpoints},
        {"outcome",
         {{"frames", r.outcome.frames},
          {"spent", r.outcome.spent},
          {"won", r.outcome.won},
          {"kills", r.outcome.kills},
          {"biggestCatch", r.outcome.biggestCatch},
          {"digest", hex64(r.outcome.digest)}}},
    };
    return root.dump();
}

BattleRecordText::Parsed BattleRecordText::parse(std::string_view textIn) {
    Parsed out;
    if (textIn.size() > kMaxBytes) {
        out.error = "record: is larger than " + std::to_string(kMaxBytes) + " bytes";
        return out;
    }
    if (!nestsWithin(textIn, kMaxDepth)) {
        out.error = "record: nests deeper than a record does";
        return out;
    }
    json root = json::parse(textIn.begin(), textIn.end(), nullptr, false);
    if (root.is_discarded()) {
        out.error = "record: is not JSON";
        return out;
    }
    try {
        out.record = readRecord(root);
    } catch (const Refusal& refusal) {
        out.error = refusal.what();
    } catch (const json::exception& e) {
        out.error = std::string("record: ") + e.what();
    }
    return out;
}

std::string BattleRecordText::pack(const BattleRecord& record) {
    const std::string text = write(record);
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> deflated(size);
    if (compress2(deflated.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    std::string out(4 * ((size + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), deflated.data(),
                                  static_cast<int>(size));
    out.resize(static_cast<std::size_t>(std::max(0, n)));
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

BattleRecordText::Parsed BattleRecordText::unpack(std::string_view packed) {
    Parsed out;
    // Base64 in whole groups of four, nothing else: anything other is refused before it is decoded.
    if (packed.size() > kMaxBytes || packed.empty() || packed.size() % 4 != 0) {
        out.error = "record: is not a packed record (base64 of its deflated text)";
        return out;
    }
    std::string standard(packed);
    for (char& c : standard) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
        else if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '=')) {
            out.error = "record: is not a packed record (base64 of its deflated text)";
            return out;
        }
    }
    std::vector<unsigned char> deflated(packed.size() / 4 * 3);
    const int n = EVP_DecodeBlock(deflated.data(), reinterpret_cast<const unsigned char*>(standard.data()),
                                  static_cast<int>(standard.size()));
    if (n < 0) {
        out.error = "record: is not a packed record (base64 of its deflated text)";
        return out;
    }
    std::size_t length = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (std::size_t i = packed.size(); i > 0 && packed[i - 1] == '=' && length > 0; --i) --length;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        out.error = "record: cannot be inflated";
        return out;
    }
    std::string text;
    char chunk[1 << 16];
    z.next_in = deflated.data();
    z.avail_in = static_cast<uInt>(length);
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        text.append(chunk, sizeof chunk - z.avail_out);
        if (text.size() > kMaxBytes) break;
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    if (text.size() > kMaxBytes) {
        out.error = "record: inflates to more than " + std::to_string(kMaxBytes) + " bytes";
        return out;
    }
    if (status != Z_STREAM_END) {
        out.error = "record: its deflated text is damaged or cut short";
        return out;
    }
    return parse(text);
}
