#include "savetool/SaveFileJson.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "progress/PlayerDataFields.h"

using json = nlohmann::ordered_json;

namespace {

uint32_t hex(const HexData& value) {
    // The cast makes the number unsigned, which the reader needs: integer<uint32_t> refuses
    // anything below zero.
    return static_cast<uint32_t>(value.getInt());
}

template <typename Array>
json arrayOf(const Array& values) {
    // Starting from an explicit array keeps an empty container as [] in the output; a
    // default-built json would come out as null.
    json out = json::array();
    for (const auto& v : values) out.push_back(v);
    return out;
}

// Thrown by the readers below and turned into the error text.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename T>
T integer(const json& value, const std::string& field) {
    // A value written with a fraction or exponent, such as 5.0, is held as floating point and is
    // refused here, even when it is mathematically whole.
    if (!value.is_number_integer()) throw FieldError(field + " must be a whole number");
    // Unsigned values are compared as uint64_t, because one above the int64_t maximum would not
    // survive being read as signed. With T = uint8_t, 255 passes and 256 is too large.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            throw FieldError(field + " is too large");
        return static_cast<T>(v);
    }
    const auto v = value.get<int64_t>();
    // The v > 0 test guards the unsigned comparison: a negative number cast to uint64_t would turn
    // huge and fail even for a signed T. For T = uint32_t the minimum is 0, so -1 already fails
    // the first test.
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
        throw FieldError(field + " is out of range");
    }
    return static_cast<T>(v);
}

float number(const json& value, const std::string& field) {
    if (!value.is_number()) throw FieldError(field + " must be a number");
    const double v = value.get<double>();
    // The range is tested while the value is still a double, since converting a double beyond
    // float's range is undefined. 1e39 is rejected here, while 0.1 is merely rounded to the
    // nearest float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        throw FieldError(field + " is out of range");
    }
    return static_cast<float>(v);
}

template <typename T, size_t N>
void fixedArray(const json& value, const std::string& field, std::array<T, N>& out) {
    // The length must match exactly: a shorter array is an error and does not leave the tail at
    // its old values. The check also keeps the loop below within both arrays.
    if (!value.is_array() || value.size() != N) {
        throw FieldError(field + " must be an array of " + std::to_string(N) + " numbers");
    }
    for (size_t i = 0; i < N; ++i) out[i] = integer<T>(value[i], field + "[" + std::to_string(i) + "]");
}

template <size_t N>
void flagArray(const json& value, const std::string& field, std::array<uint8_t, N>& out) {
    // The elements are first read as bytes, so 300 or -1 fails inside integer; a value such as 2
    // fits a byte and is caught by the loop below.
    fixedArray(value, field, out);
    for (size_t i = 0; i < N; ++i) {
        if (out[i] > 1) throw FieldError(field + "[" + std::to_string(i) + "] must be 0 or 1");
    }
}

// Refusing unknown keys matters because absent fields are silently kept: a misspelled name would
// otherwise look like a missing one and its value would be lost without a word.
void requireObject(const json& value, const std::string& field, const std::set<std::string>& allowed) {
    if (!value.is_object()) throw FieldError(field + " must be an object");
    for (const auto& item : value.items()) {
        if (allowed.count(item.key()) == 0) throw FieldError("unknown field " + field + "." + item.key());
    }
}

// Puts every record field into the JSON object under its name (see PlayerDataFields.h).
struct FieldWriter {
    json& out;

    void operator()(const char* name, const HexData& value, int) { out[name] = hex(value); }
    template <typename T>
    void operator()(const char* name, const T& value, int) {
        out[name] = value;
    }
    template <typename T, size_t N>
    void operator()(const char* name, const std::array<T, N>& values, int) {
        out[name] = arrayOf(values);
    }
    void operator()(const char* name, const std::vector<SpecialSkillInfo>& cards, int) {
        json list = json::array();
        for (const SpecialSkillInfo& card : cards) {
            json words;
            visitSpecialSkillFields(
                card, [&](const char* word, const HexData& value) { words[word] = hex(value); });
            list.push_back(words);
        }
        out[name] = list;
    }
    void operator()(const char* name, const std::vector<BattleSummary>& reports, int) {
        json list = json::array();
        for (const BattleSummary& report : reports) {
            json fields;
            visitBattleSummaryFields(report,
                                     [&](const char* field, const auto& value) { fields[field] = value; });
            list.push_back(fields);
        }
        out[name] = list;
    }
};

// Takes every record field the JSON object holds; absent fields keep their value.
struct FieldReader {
    const json& in;

    void operator()(const char* name, HexData& value, int) {
        if (in.contains(name)) value = integer<uint32_t>(in[name], name);
    }
    void operator()(const char* name, uint32_t& value, int) {
        if (in.contains(name)) value = integer<uint32_t>(in[name], name);
    }
    void operator()(const char* name, float& value, int) {
        if (in.contains(name)) value = number(in[name], name);
    }
    template <size_t N>
    void operator()(const char* name, std::array<uint8_t, N>& flags, int) {
        if (in.contains(name)) flagArray(in[name], name, flags);
    }
    template <typename T, size_t N>
    void operator()(const char* name, std::array<T, N>& values, int) {
        if (in.contains(name)) fixedArray(in[name], name, values);
    }
    void operator()(const char* name, std::vector<SpecialSkillInfo>& cards, int) {
        if (!in.contains(name)) return;
        const json& list = in[name];
        if (!list.is_array()) throw FieldError(std::string(name) + " must be an array");
        cards.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string card = std::string(name) + "[" + std::to_string(i) + "]";
            requireObject(list[i], card,
                          std::set<std::string>(std::begin(kSpecialSkillFieldNames),
                                                std::end(kSpecialSkillFieldNames)));
            SpecialSkillInfo info;
            visitSpecialSkillFields(info, [&](const char* word, HexData& value) {
                if (list[i].contains(word)) value = integer<uint32_t>(list[i][word], card + "." + word);
            });
            cards.push_back(info);
        }
    }
    void operator()(const char* name, std::vector<BattleSummary>& reports, int) {
        if (!in.contains(name)) return;
        const json& list = in[name];
        if (!list.is_array()) throw FieldError(std::string(name) + " must be an array");
        if (list.size() > static_cast<size_t>(kMaxQueuedBattleReports))
            throw FieldError(std::string(name) + " holds more than " +
                             std::to_string(kMaxQueuedBattleReports) + " reports");
        static const std::set<std::string> kReportFields = [] {
            std::set<std::string> names;
            BattleSummary blank;
            visitBattleSummaryFields(blank, [&](const char* field, const auto&) { names.insert(field); });
            return names;
        }();
        reports.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string report = std::string(name) + "[" + std::to_string(i) + "]";
            requireObject(list[i], report, kReportFields);
            BattleSummary out;
            visitBattleSummaryFields(out, [&](const char* field, auto& value) {
                if (!list[i].contains(field)) return;
                const json& given = list[i][field];
                const std::string where = report + "." + field;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                    if (!given.is_string()) throw FieldError(where + " must be text");
                    value = given.get<std::string>();
                } else {
                    value = integer<std::decay_t<decltype(value)>>(given, where);
                }
            });
            reports.push_back(std::move(out));
        }
    }
};

}  // namespace

json SaveFileJson::toJson(const PlayerDataFile::Parsed& parsed) {
    const PlayerDataNode& r = parsed.record;
    json out;
    out["format"] = {{"kind", parsed.kind == PlayerDataFile::Kind::Legacy ? "legacy" : "current"},
                     {"version", parsed.version}};
    visitPlayerDataFields(r, FieldWriter{out});
    // Null and [] say different things: null when the parsed file carried no mission block, []
    // when it had one without scenes. fromJson turns both into an empty map.
    if (!parsed.hasMissions) {
        out["dailyMissions"] = nullptr;
    } else {
        json scenes = json::array();
        for (const auto& [sceneId, chain] : parsed.missions) {
            json slots = json::array();
            for (const MissionState& slot : chain) {
                slots.push_back({{"done", slot.isDone},
                                 {"missionId", slot.missionId},
                                 {"kills", {slot.killCount[0], slot.killCount[1], slot.killCount[2]}}});
            }
            scenes.push_back({{"sceneId", sceneId}, {"missions", slots}});
        }
        out["dailyMissions"] = scenes;
    }
    return out;
}

bool SaveFileJson::fromJson(const json& in, PlayerDataNode& r, DailyMissionMap& missions,
                            std::string& error) {
    // Built once, on the first call, by visiting a blank record, so a field added to the visitor
    // is accepted without a change here. The two names put in by hand are handled outside the
    // visitor.
    static const std::set<std::string> kFields = [] {
        std::set<std::string> names = {"format", "dailyMissions"};
        const PlayerDataNode blank;
        visitPlayerDataFields(blank, [&](const char* name, const auto&, int) { names.insert(name); });
        return names;
    }();
    try {
        requireObject(in, "the save record", kFields);
        visitPlayerDataFields(r, FieldReader{in});
        // The game keeps the card count equal to the list; a JSON without it follows the list.
        if (in.contains("specialSkillInfos") && !in.contains("airPlaneAttackSkill"))
            r.airPlaneAttackSkill = static_cast<unsigned>(r.specialSkillInfos.size());

        // Cleared before the key is looked up, so chains passed in by the caller never outlive a
        // JSON that has none.
        missions.clear();
        if (in.contains("dailyMissions") && !in["dailyMissions"].is_null()) {
            const json& scenes = in["dailyMissions"];
            if (!scenes.is_array()) throw FieldError("dailyMissions must be an array");
            for (size_t s = 0; s < scenes.size(); ++s) {
                const std::string name = "dailyMissions[" + std::to_string(s) + "]";
                requireObject(scenes[s], name, {"sceneId", "missions"});
                if (!scenes[s].contains("sceneId")) throw FieldError(name + ".sceneId is missing");
                const uint32_t sceneId = integer<uint32_t>(scenes[s]["sceneId"], name + ".sceneId");
                // Must come before the lookup below, which creates the entry; done afterwards, the
                // first mention of a scene would already count as a duplicate.
                if (missions.count(sceneId) != 0)
                    throw FieldError(name + ": scene " + std::to_string(sceneId) + " is listed twice");
                std::vector<MissionState>& chain = missions[sceneId];
                // A scene without "missions" gets an empty chain and stays in the map, while an
                // explicit null is not replaced by the default and fails the array check.
                const json slots = scenes[s].value("missions", json::array());
                if (!slots.is_array()) throw FieldError(name + ".missions must be an array");
                for (size_t i = 0; i < slots.size(); ++i) {
                    const std::string slotName = name + ".missions[" + std::to_string(i) + "]";
                    requireObject(slots[i], slotName, {"done", "missionId", "kills"});
                    // Starts from the defaults of MissionState, so {"missionId": 101} alone is a
                    // valid slot.
                    MissionState slot;
                    if (slots[i].contains("done")) {
                        const json& done = slots[i]["done"];
                        if (!done.is_boolean()) throw FieldError(slotName + ".done must be true or false");
                        slot.isDone = done.get<bool>();
                    }
                    if (slots[i].contains("missionId")) {
                        slot.missionId = integer<uint32_t>(slots[i]["missionId"], slotName + ".missionId");
                    }
                    if (slots[i].contains("kills")) {
                        const json& kills = slots[i]["kills"];
                        // Kills are all or nothing: the key may be absent, but when present it
                        // must give a number for each target.
                        if (!kills.is_array() || kills.size() != kMissionTargetCount) {
                            throw FieldError(slotName + ".kills must be an array of 3 numbers");
                        }
                        for (int t = 0; t < kMissionTargetCount; ++t) {
                            slot.killCount[t] = integer<uint32_t>(kills[t], slotName + ".kills");
                        }
                    }
                    chain.push_back(slot);
                }
            }
        }
    } catch (const FieldError& e) {
        error = e.what();
        return false;
    } catch (const json::exception& e) {
        // Errors raised by the JSON library itself are reported the same way, so callers need to
        // handle only the false return.
        error = e.what();
        return false;
    }
    return true;
}
