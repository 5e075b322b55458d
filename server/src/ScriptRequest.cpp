#include "ScriptRequest.h"

#include <charconv>

#include "ActivityLog.h"
#include "RequestError.h"

namespace zombies::server {

int64_t ScriptRequest::integer(const std::string& name, int64_t low, int64_t high) const {
    const std::string& value = params.get(name);
    int64_t out = 0;
    // Parsing stops at the first character that is not part of the number, so "12x" yields 12 but
    // leaves end short of the text's end and is refused.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || out < low || out > high) {
        throw RequestError(400, "parameter '" + name + "' must be a whole number from " +
                                    std::to_string(low) + " to " + std::to_string(high));
    }
    return out;
}

int64_t ScriptRequest::integerOr(const std::string& name, int64_t fallback, int64_t low, int64_t high) const {
    // The fallback skips the range check, so a caller can pass one outside [low, high] to tell an
    // absent parameter apart.
    if (params.get(name).empty()) return fallback;
    return integer(name, low, high);
}

const std::string& ScriptRequest::text(const std::string& name, size_t maxBytes) const {
    const std::string& value = params.get(name);
    if (value.size() > maxBytes) {
        throw RequestError(400,
                           "parameter '" + name + "' is longer than " + std::to_string(maxBytes) + " bytes");
    }
    return value;
}

void ScriptRequest::count(const char* kind) const {
    if (activity) activity->count(kind, now);
}

void ScriptRequest::seen(int64_t player) const {
    if (activity) activity->seen(player, now, today);
}

}  // namespace zombies::server
