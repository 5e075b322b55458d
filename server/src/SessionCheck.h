#pragma once

#include <cstdint>

#include "GameStore.h"
#include "ScriptRequest.h"

namespace zombies::server {

/// Whether a request speaks for the account it names: its `user_id` must be a login's account and
/// its `token` that login's, from the last `sessionDays` days. The store holds only token digests.
class SessionCheck {
public:
    SessionCheck(GameStore& store, int sessionDays) : store_(store), sessionDays_(sessionDays) {}

    /// True when the session is valid; `userId` is set from the request either way (0 when absent).
    /// Throws RequestError 400 when `user_id` is not a number.
    bool check(const ScriptRequest& r, int64_t& userId) const;

private:
    GameStore& store_;
    int sessionDays_;
};

}  // namespace zombies::server
