#include "savetool/SaveFileJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>

using json = nlohmann::ordered_json;

namespace {

uint32_t hex(const HexData& value) {
    return static_cast<uint32_t>(value.getInt());
}

template <typename Array>
json arrayOf(const Array& values) {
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
    if (!value.is_number_integer()) throw FieldError(field + " must be a whole number");
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            throw FieldError(field + " is too large");
        return static_cast<T>(v);
    }
    const auto v = value.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
        throw FieldError(field + " is out of range");
    }
    return static_cast<T>(v);
}

float number(const json& value, const std::string& field) {
    if (!value.is_number()) throw FieldError(field + " must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        throw FieldError(field + " is out of range");
    }
    return static_cast<float>(v);
}

template <typename T, size_t N>
void fixedArray(const json& value, const std::string& field, std::array<T, N>& out) {
    if (!value.is_array() || value.size() != N) {
        throw FieldError(field + " must be an array of " + std::to_string(N) + " numbers");
    }
    for (size_t i = 0; i < N; ++i) out[i] = integer<T>(value[i], field + "[" + std::to_string(i) + "]");
}

template <size_t N>
void flagArray(const json& value, const std::string& field, std::array<uint8_t, N>& out) {
    fixedArray(value, field, out);
    for (size_t i = 0; i < N; ++i) {
        if (out[i] > 1) throw FieldError(field + "[" + std::to_string(i) + "] must be 0 or 1");
    }
}

void requireObject(const json& value, const std::string& field, const std::set<std::string>& allowed) {
    if (!value.is_object()) throw FieldError(field + " must be an object");
    for (const auto& item : value.items()) {
        if (allowed.count(item.key()) == 0) throw FieldError("unknown field " + field + "." + item.key());
    }
}

}  // namespace

json SaveFileJson::toJson(const PlayerDataFile::Parsed& parsed) {
    const PlayerDataNode& r = parsed.record;
    json out;
    out["format"] = {{"kind", parsed.kind == PlayerDataFile::Kind::Legacy ? "legacy" : "current"},
                     {"version", parsed.version}};
    out["coins"] = hex(r.coins);
    out["exp"] = hex(r.exp);
    out["level"] = hex(r.level);
    out["crystals"] = hex(r.crystals);
    out["sceneUnlockCode"] = r.sceneUnlockCode;
    out["sceneUnlockWeaponMani"] = hex(r.sceneUnlockWeaponMani);
    out["offlineTime"] = hex(r.offlineTime);
    out["loginTime"] = hex(r.loginTime);
    out["freshManGuideTag"] = arrayOf(r.freshManGuideTag);
    out["bufferSceneUnlockTimePoint"] = arrayOf(r.bufferSceneUnlockTimePoint);
    out["curSceneWeaponID"] = arrayOf(r.curSceneWeaponID);
    out["hadUnlockScene"] = arrayOf(r.hadUnlockScene);
    out["airPlaneAttackSkill"] = hex(r.airPlaneAttackSkill);
    json cards = json::array();
    for (const SpecialSkillInfo& card : r.specialSkillInfos) {
        cards.push_back({{"type", hex(card.skillType)},
                         {"value", hex(card.skillValue)},
                         {"mani", hex(card.skillMani)},
                         {"useCurMani", hex(card.useCurMani)}});
    }
    out["specialSkillInfos"] = cards;
    out["reservedWordA"] = r.reservedWordA;
    out["skillCDTime"] = arrayOf(r.skillCDTime);
    out["noCDTimeLeft"] = r.noCDTimeLeft;
    out["reservedWordB"] = r.reservedWordB;
    out["reservedWordC"] = r.reservedWordC;
    out["specialWaveTimer"] = r.specialWaveTimer;
    out["loginRewardTaken"] = r.loginRewardTaken;
    out["loginDayCount"] = r.loginDayCount;
    out["levelSevenCardGiven"] = r.levelSevenCardGiven;
    out["levelEightCardGiven"] = r.levelEightCardGiven;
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
    static const std::set<std::string> kFields = {"format",
                                                  "coins",
                                                  "exp",
                                                  "level",
                                                  "crystals",
                                                  "sceneUnlockCode",
                                                  "sceneUnlockWeaponMani",
                                                  "offlineTime",
                                                  "loginTime",
                                                  "freshManGuideTag",
                                                  "bufferSceneUnlockTimePoint",
                                                  "curSceneWeaponID",
                                                  "hadUnlockScene",
                                                  "airPlaneAttackSkill",
                                                  "specialSkillInfos",
                                                  "reservedWordA",
                                                  "skillCDTime",
                                                  "noCDTimeLeft",
                                                  "reservedWordB",
                                                  "reservedWordC",
                                                  "specialWaveTimer",
                                                  "loginRewardTaken",
                                                  "loginDayCount",
                                                  "levelSevenCardGiven",
                                                  "levelEightCardGiven",
                                                  "dailyMissions"};
    try {
        requireObject(in, "the save record", kFields);
        auto has = [&](const char* key) { return in.contains(key); };
        auto hexField = [&](const char* key, HexData& field) {
            if (has(key)) field = integer<uint32_t>(in[key], key);
        };
        auto wordField = [&](const char* key, uint32_t& field) {
            if (has(key)) field = integer<uint32_t>(in[key], key);
        };
        hexField("coins", r.coins);
        hexField("exp", r.exp);
        hexField("level", r.level);
        hexField("crystals", r.crystals);
        wordField("sceneUnlockCode", r.sceneUnlockCode);
        hexField("sceneUnlockWeaponMani", r.sceneUnlockWeaponMani);
        hexField("offlineTime", r.offlineTime);
        hexField("loginTime", r.loginTime);
        if (has("freshManGuideTag"))
            flagArray(in["freshManGuideTag"], "freshManGuideTag", r.freshManGuideTag);
        if (has("bufferSceneUnlockTimePoint")) {
            fixedArray(in["bufferSceneUnlockTimePoint"], "bufferSceneUnlockTimePoint",
                       r.bufferSceneUnlockTimePoint);
        }
        if (has("curSceneWeaponID"))
            fixedArray(in["curSceneWeaponID"], "curSceneWeaponID", r.curSceneWeaponID);
        if (has("hadUnlockScene")) flagArray(in["hadUnlockScene"], "hadUnlockScene", r.hadUnlockScene);
        if (has("specialSkillInfos")) {
            const json& cards = in["specialSkillInfos"];
            if (!cards.is_array()) throw FieldError("specialSkillInfos must be an array");
            r.specialSkillInfos.clear();
            for (size_t i = 0; i < cards.size(); ++i) {
                const std::string name = "specialSkillInfos[" + std::to_string(i) + "]";
                requireObject(cards[i], name, {"type", "value", "mani", "useCurMani"});
                SpecialSkillInfo card;
                const json& c = cards[i];
                if (c.contains("type")) card.skillType = integer<uint32_t>(c["type"], name + ".type");
                if (c.contains("value")) card.skillValue = integer<uint32_t>(c["value"], name + ".value");
                if (c.contains("mani")) card.skillMani = integer<uint32_t>(c["mani"], name + ".mani");
                if (c.contains("useCurMani"))
                    card.useCurMani = integer<uint32_t>(c["useCurMani"], name + ".useCurMani");
                r.specialSkillInfos.push_back(card);
            }
            // The game keeps the count equal to the list; a JSON without it follows the list.
            if (!has("airPlaneAttackSkill"))
                r.airPlaneAttackSkill = static_cast<unsigned>(r.specialSkillInfos.size());
        }
        hexField("airPlaneAttackSkill", r.airPlaneAttackSkill);
        wordField("reservedWordA", r.reservedWordA);
        if (has("skillCDTime")) fixedArray(in["skillCDTime"], "skillCDTime", r.skillCDTime);
        if (has("noCDTimeLeft")) r.noCDTimeLeft = number(in["noCDTimeLeft"], "noCDTimeLeft");
        wordField("reservedWordB", r.reservedWordB);
        wordField("reservedWordC", r.reservedWordC);
        if (has("specialWaveTimer")) r.specialWaveTimer = number(in["specialWaveTimer"], "specialWaveTimer");
        wordField("loginRewardTaken", r.loginRewardTaken);
        wordField("loginDayCount", r.loginDayCount);
        wordField("levelSevenCardGiven", r.levelSevenCardGiven);
        wordField("levelEightCardGiven", r.levelEightCardGiven);

        missions.clear();
        if (has("dailyMissions") && !in["dailyMissions"].is_null()) {
            const json& scenes = in["dailyMissions"];
            if (!scenes.is_array()) throw FieldError("dailyMissions must be an array");
            for (size_t s = 0; s < scenes.size(); ++s) {
                const std::string name = "dailyMissions[" + std::to_string(s) + "]";
                requireObject(scenes[s], name, {"sceneId", "missions"});
                if (!scenes[s].contains("sceneId")) throw FieldError(name + ".sceneId is missing");
                const uint32_t sceneId = integer<uint32_t>(scenes[s]["sceneId"], name + ".sceneId");
                if (missions.count(sceneId) != 0)
                    throw FieldError(name + ": scene " + std::to_string(sceneId) + " is listed twice");
                std::vector<MissionState>& chain = missions[sceneId];
                const json slots = scenes[s].value("missions", json::array());
                if (!slots.is_array()) throw FieldError(name + ".missions must be an array");
                for (size_t i = 0; i < slots.size(); ++i) {
                    const std::string slotName = name + ".missions[" + std::to_string(i) + "]";
                    requireObject(slots[i], slotName, {"done", "missionId", "kills"});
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
        error = e.what();
        return false;
    }
    return true;
}
