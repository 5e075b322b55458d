#include "SessionCheck.h"

#include "Secrets.h"
#include "protocol/ServerProtocol.h"

namespace zombies::server {

bool SessionCheck::check(const ScriptRequest& r, int64_t& userId) const {
    userId = r.integer(protocol::field::kUserId, 0, INT64_MAX);
    const std::string& token = r.params.get(protocol::field::kToken);
    if (userId == 0 || token.empty()) return false;
    const int64_t notBefore = r.now - int64_t{sessionDays_} * 86400;
    const auto owner = store_.sessionOwner(Secrets::digest(token), notBefore);
    return owner && *owner == userId;
}

}  // namespace zombies::server
