#include "net/ReplyCheck.h"

#include <cerrno>
#include <cstdlib>

namespace {

std::string textOf(const tinyxml2::XMLElement* element) {
    const char* text = element->GetText();
    return text ? std::string(text) : std::string();
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

bool ReplyCheck::parseNumber(const std::string& text, int low, int high, int& value) {
    const std::string digits = trimmed(text);
    size_t start = (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
    if (digits.size() <= start || digits.size() > start + 18) return false;
    for (size_t i = start; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    const long long parsed = std::strtoll(digits.c_str(), nullptr, 10);
    if (parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

void ReplyCheck::fail(const std::string& fault) {
    if (fault_.empty()) fault_ = fault;
}

int ReplyCheck::read(const tinyxml2::XMLElement* element, const std::string& label, bool required,
                     int fallback, int low, int high) {
    if (!element) {
        if (required) fail(label + " is missing");
        return required ? low : fallback;
    }
    int value = 0;
    if (parseNumber(textOf(element), low, high, value)) return value;
    fail(label + " is not a number in " + std::to_string(low) + ".." + std::to_string(high));
    return required ? low : fallback;
}

int ReplyCheck::required(const char* name, int low, int high) {
    return read(reply_.element(name), name, true, low, low, high);
}

int ReplyCheck::optional(const char* name, int fallback, int low, int high) {
    return read(reply_.element(name), name, false, fallback, low, high);
}

int ReplyCheck::required(const std::string& group, const char* name, int low, int high) {
    return read(reply_.element(group, name), group + "/" + name, true, low, low, high);
}

int ReplyCheck::optional(const std::string& group, const char* name, int fallback, int low, int high) {
    return read(reply_.element(group, name), group + "/" + name, false, fallback, low, high);
}

std::string ReplyCheck::requiredText(const char* name) {
    const auto* element = reply_.element(name);
    if (!element) {
        fail(std::string(name) + " is missing");
        return {};
    }
    return textOf(element);
}

int ReplyCheck::count(const char* countName, const char* prefix) {
    const int declared = required(countName, 0, 2147483647);
    int present = 0;
    while (present < declared && reply_.element(ReplyDocument::groupName(prefix, present).c_str())) ++present;
    return present;
}
