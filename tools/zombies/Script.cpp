#include "zombies/Script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

using Kind = ScriptStep::Kind;
using nlohmann::json;

struct StepName {
    const char* name;
    Kind kind;
};
constexpr StepName kSteps[] = {
    {"tap", Kind::Tap},
    {"down", Kind::Down},
    {"move", Kind::Move},
    {"up", Kind::Up},
    {"key", Kind::Key},
    {"text", Kind::Text},
    {"app", Kind::App},
    {"screenshot", Kind::Screenshot},
    {"dump", Kind::Dump},
    {"until", Kind::Until},
    {"quit", Kind::Quit},
    {"minigame", Kind::MiniGame},
    {"waves", Kind::Waves},
    {"wait", Kind::Wait},
    {"statistics", Kind::Statistics},
};

std::string knownSteps() {
    std::string list;
    for (const auto& s : kSteps) list += std::string(list.empty() ? "" : ", ") + s.name;
    return list;
}

// The fields a step of this kind may carry besides its own name and "at".
std::set<std::string> extraFields(Kind kind) {
    switch (kind) {
        case Kind::Tap:
            return {"finger", "along"};
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            return {"finger"};
        case Kind::Until:
            return {"is", "timeout"};
        case Kind::MiniGame:
            return {"stake", "cards"};
        default:
            return {};
    }
}

// A number of game seconds a script may name: 0 to a year (`positive` refuses 0 too).
bool isScriptTime(const json& value, bool positive) {
    if (!value.is_number()) return false;
    const double seconds = value.get<double>();
    return std::isfinite(seconds) && (positive ? seconds > 0 : seconds >= 0) &&
           seconds <= ScriptStep::kMaxSeconds;
}

// The types are tested first because get<float> throws on a value that is not a number. The finite
// test comes after the conversion, since a number such as 1e300 is finite as a double but beyond
// the range of float.
bool readPoint(const json& value, ScriptStep& step) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    step.x = value[0].get<float>();
    step.y = value[1].get<float>();
    return std::isfinite(step.x) && std::isfinite(step.y);
}

// Fills `step` from its step field; an empty answer means it was well formed.
std::string readStep(Kind kind, const json& value, const json& object, ScriptStep& step) {
    step.kind = kind;
    switch (kind) {
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (value.is_string()) {
                step.button = value.get<std::string>();
                if (step.button.empty())
                    return std::string("\"") + Script::kindName(kind) + "\" names no button";
                if (object.contains("along")) {
                    const json& along = object["along"];
                    if (!along.is_number() || !(along.get<double>() >= 0) || !(along.get<double>() <= 1))
                        return "\"along\" wants the share of the button's width from its left edge, 0 to 1";
                    step.along = along.get<float>();
                }
                break;
            }
            if (object.contains("along")) return "\"along\" goes with a button name";
            if (!readPoint(value, step))
                return std::string("\"") + Script::kindName(kind) + "\" wants [x, y] in design points" +
                       " or a button name";
            break;
        case Kind::Key:
            if (!value.is_string() || (value != "back" && value != "menu" && value != "backspace"))
                return "\"key\" wants \"back\", \"menu\" or \"backspace\"";
            step.value = value.get<std::string>();
            break;
        case Kind::Text:
            if (!value.is_string() || value.get<std::string>().empty())
                return "\"text\" wants the text typed";
            step.value = value.get<std::string>();
            break;
        case Kind::App:
            if (!value.is_string() || (value != "background" && value != "foreground"))
                return "\"app\" wants \"background\" or \"foreground\"";
            step.value = value.get<std::string>();
            break;
        case Kind::Screenshot:
        case Kind::Dump:
            if (!value.is_string() || value.get<std::string>().empty())
                return std::string("\"") + Script::kindName(kind) + "\" wants a file name";
            step.value = value.get<std::string>();
            break;
        case Kind::Until:
            if (!value.is_string() || value.get<std::string>().empty())
                return "\"until\" wants a dotted dump path, e.g. \"scene\" or \"player.level\"";
            step.value = value.get<std::string>();
            if (!object.contains("is")) return "\"until\" needs \"is\": the value waited for";
            step.expected = object["is"];
            if (object.contains("timeout")) {
                const json& t = object["timeout"];
                if (!isScriptTime(t, true))
                    return "\"timeout\" wants a positive number of game seconds, at most 31536000 (a year)";
                step.timeout = t.get<double>();
            }
            break;
        case Kind::Quit:
            if (value != true) return "\"quit\" wants true";
            break;
        case Kind::Statistics:
            if (value != true) return "\"statistics\" wants true";
            break;
        case Kind::Wait:
            if (object.contains("at")) return "\"wait\" counts from the step before it and takes no \"at\"";
            if (!isScriptTime(value, false))
                return "\"wait\" wants game seconds after the step before, 0 to 31536000 (a year)";
            step.wait = value.get<double>();
            break;
        case Kind::Waves:
            if (!value.is_string() || (value != "boss" && value != "randomBoss" && value != "formation2" &&
                                       value != "formation3" && value != "formation4"))
                return "\"waves\" wants \"boss\", \"randomBoss\", \"formation2\", \"formation3\" or "
                       "\"formation4\"";
            step.value = value.get<std::string>();
            break;
        case Kind::MiniGame:
            if (!value.is_string() || (value != "wheel" && value != "scale"))
                return "\"minigame\" wants \"wheel\" or \"scale\"";
            step.value = value.get<std::string>();
            if (object.contains("stake")) {
                const json& stake = object["stake"];
                if (!stake.is_number_unsigned() || stake.get<unsigned long long>() > 100000000ULL)
                    return "\"stake\" wants a whole number of coins";
                step.stake = stake.get<unsigned>();
            }
            if (object.contains("cards")) {
                const json& cards = object["cards"];
                if (!cards.is_array() || cards.size() > 64)
                    return "\"cards\" wants a list of at most 64 cards from 1 to 13";
                for (const json& card : cards) {
                    if (!card.is_number_integer() || card.get<long long>() < 1 || card.get<long long>() > 13)
                        return "\"cards\" wants a list of at most 64 cards from 1 to 13";
                    step.cards.push_back(card.get<int>());
                }
            }
            break;
    }
    if (object.contains("finger")) {
        const json& f = object["finger"];
        if (!f.is_number_integer() || f.get<int>() < 0 || f.get<int>() > 9)
            return "\"finger\" wants a whole number from 0 to 9";
        step.finger = f.get<int>();
    }
    return {};
}

// Each branch tests the name and the type together, so a known field with a wrong value ends in
// the same message as an unknown one. A seed of 4294967295 still fits and 4294967296 does not. The
// size is kept as text, and its form is not checked here.
std::string readStart(const json& value, ScriptStart& start) {
    if (!value.is_object()) return "\"start\" wants an object";
    for (const auto& [key, v] : value.items()) {
        if (key == "seed" && v.is_number_unsigned() && v.get<std::uint64_t>() <= 0xffffffffu)
            start.seed = v.get<std::uint32_t>();
        else if (key == "clock" && v.is_number_integer())
            start.clock = v.get<std::int64_t>();
        else if (key == "uptime" && v.is_number() && v.get<double>() >= 0)
            start.upTime = v.get<double>();
        else if (key == "offline" && v.is_boolean())
            start.offline = v.get<bool>();
        else if (key == "size" && v.is_string())
            start.size = v.get<std::string>();
        else
            return "\"start\" has a bad or unknown field \"" + key +
                   "\" (known: seed, clock, uptime, offline, size)";
    }
    return {};
}

}  // namespace

std::uint64_t ScriptStep::framesIn(double seconds) {
    // The small allowance keeps a time written from a frame number (f / 60, rounded) on that frame.
    // The parser keeps times within kMaxSeconds; the clamp keeps the conversion defined for any value.
    const double frame = std::ceil(std::min(seconds, kMaxSeconds) * 60.0 - 1e-3);
    return frame > 0 ? static_cast<std::uint64_t>(frame) : 0;
}

std::uint64_t ScriptStep::dueFrame() const {
    return framesIn(at);
}

// The names are string literals, so the pointer stays valid for the whole run.
const char* Script::kindName(ScriptStep::Kind kind) {
    for (const auto& s : kSteps)
        if (s.kind == kind) return s.name;
    return "?";
}

bool Script::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string lineText;
    int lineNumber = 0;
    bool first = true;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, lineText)) {
        ++lineNumber;
        const auto begin = lineText.find_first_not_of(" \t\r");
        if (begin == std::string::npos || lineText[begin] == '#') continue;
        json object = json::parse(lineText, nullptr, false);
        if (object.is_discarded()) return fail("not valid JSON: " + lineText.substr(begin, 80));
        if (!object.is_object())
            return fail("a step is a JSON object, e.g. {\"at\": 3, \"tap\": [512, 300]}");
        if (object.contains("start")) {
            if (!first) return fail("\"start\" may only be the first step");
            if (object.size() != 1) return fail("\"start\" stands alone on its line");
            if (auto why = readStart(object["start"], start); !why.empty()) return fail(why);
            first = false;
            continue;
        }
        first = false;
        ScriptStep step;
        step.line = lineNumber;
        const StepName* found = nullptr;
        for (const auto& [key, value] : object.items()) {
            if (key == "at") continue;
            for (const auto& s : kSteps)
                if (key == s.name) {
                    if (found)
                        return fail(std::string("one step per line: both \"") + found->name + "\" and \"" +
                                    s.name + "\"");
                    found = &s;
                }
        }
        if (!found) {
            std::string shown;
            for (const auto& [key, value] : object.items())
                if (key != "at") {
                    shown = key;
                    break;
                }
            return fail("unknown step" + (shown.empty() ? std::string() : " \"" + shown + "\"") +
                        " (known: " + knownSteps() + ")");
        }
        const auto allowed = extraFields(found->kind);
        for (const auto& [key, value] : object.items())
            if (key != "at" && key != found->name && !allowed.count(key))
                return fail("unknown field \"" + key + "\" in a \"" + found->name + "\" step");
        if (object.contains("at")) {
            const json& at = object["at"];
            if (!isScriptTime(at, false))
                return fail("\"at\" wants game seconds from the start, 0 to 31536000 (a year)");
            step.at = at.get<double>();
        }
        if (auto why = readStep(found->kind, object[found->name], object, step); !why.empty())
            return fail(why);
        steps.push_back(std::move(step));
    }
    return true;
}

// Standard input is read to its end before parsing starts, so steps cannot be fed in while the
// game runs. A file that cannot be opened gives an error without a line number.
bool Script::load(const std::string& path, std::string& error) {
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            error = "cannot read the script \"" + path + "\"";
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return parse(text, error);
}
