#pragma once

#include <cstdint>
#include <string>

#include "FormParams.h"

namespace zombies::server {

class ActivityLog;

/// What a script handler gets: the decoded parameters, the caller's account (checked against its
/// session token; 0 for scripts that need no account), the time, and a note for the request's log line.
struct ScriptRequest {
    const FormParams& params;
    int64_t userId = 0;
    int64_t now = 0;
    int64_t today = 0;  ///< calendar day number in the server's day zone
    std::string& note;
    ActivityLog* activity = nullptr;  ///< where the live view's events are counted; none in some tests

    /// A parameter that must hold a decimal integer in [low, high]; empty counts as `fallback` when one
    /// is given. Throws RequestError 400 otherwise.
    int64_t integer(const std::string& name, int64_t low, int64_t high) const;
    int64_t integerOr(const std::string& name, int64_t fallback, int64_t low, int64_t high) const;
    /// A text parameter of at most `maxBytes` bytes; throws RequestError 400 when longer.
    const std::string& text(const std::string& name, size_t maxBytes) const;
    /// Counts one event of `kind` for the live view (see ActivityLog).
    void count(const char* kind) const;
    /// Counts `player` among the players active now and today.
    void seen(int64_t player) const;
};

}  // namespace zombies::server
