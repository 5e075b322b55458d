// The game server's session check: a request speaks for an account only with that account's own
// token from a login inside the session lifetime. The input is split at its first '&' into the
// user_id and the token; two accounts hold one fresh and one stale session each.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FormParams.h"
#include "GameStore.h"
#include "RequestError.h"
#include "ScriptRequest.h"
#include "Secrets.h"
#include "SessionCheck.h"
#include "SqliteStore.h"

using namespace zombies::server;

namespace {

constexpr int64_t kNow = 1'800'000'000;
constexpr int kSessionDays = 30;

std::string percentCoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

struct Sessions {
    SqliteStore store{":memory:"};
    int64_t first = 0, second = 0;
    Sessions() {
        for (const char* device : {"device-one", "device-two"}) {
            DeviceIds ids;
            ids.mac = device;
            const int64_t id =
                store.createAccount(ids, 0, kNow, [device] { return std::string("player-") + device; })
                    .account.id;
            (first ? second : first) = id;
            store.addSession(id, Secrets::digest(std::string("fresh-") + device), kNow - 60, 4);
            store.addSession(id, Secrets::digest(std::string("stale-") + device), kNow - 31 * 86400, 4);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Sessions sessions;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('&');
    const std::string userText = input.substr(0, split);
    const std::string token = split == std::string::npos ? std::string() : input.substr(split + 1);
    FormParams params;
    std::string error;
    if (!FormParams::parse("user_id=" + percentCoded(userText) + "&token=" + percentCoded(token), params,
                           error))
        return 0;
    std::string note;
    const ScriptRequest request{params, 0, kNow, kNow / 86400, note};
    int64_t userId = 0;
    bool accepted = false;
    try {
        accepted = SessionCheck(sessions.store, kSessionDays).check(request, userId);
    } catch (const RequestError&) {
        return 0;  // a user_id that is no number: a bad request, never a session
    }
    const bool expected = (userId == sessions.first && params.get("token") == "fresh-device-one") ||
                          (userId == sessions.second && params.get("token") == "fresh-device-two");
    if (accepted != expected) std::abort();
    return 0;
}
