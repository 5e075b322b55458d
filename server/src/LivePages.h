#pragma once

#include <filesystem>
#include <string>

namespace httplib {
class Server;
}  // namespace httplib

namespace zombies::server {

class ActivityLog;
class Clock;
class GameStore;
class LiveView;

/// The live view's routes below /admin/ (they exist only when an admin key is set):
///   GET  /admin/live              the page once signed in, else the sign-in form
///   POST /admin/live              admin_key: signs in (a cookie) and goes to the page
///   GET  /admin/live.json         the figures (signed in); `days` 1 to 90, default 14
///   POST /admin/live.json         the same for scripts, with admin_key in the form
///   POST /admin/live/reply        id, reply, csrf: answers a suggestion (signed in)
///   GET  /admin/live/live.js, live.css, chart.umd.js   the page's files, from the web folder
/// Every answer says not to cache it; pages forbid framing and scripts from elsewhere.
class LivePages {
public:
    LivePages(LiveView& view, GameStore& store, ActivityLog& activity, const Clock& clock,
              std::string adminKey, std::filesystem::path webFolder);
    void addRoutes(httplib::Server& http);

    static constexpr size_t kMaxReplyBytes = 4000;

private:
    std::filesystem::path chartLibrary() const;

    LiveView& view_;
    GameStore& store_;
    ActivityLog& activity_;
    const Clock& clock_;
    std::string adminKey_;
    std::filesystem::path web_;
};

}  // namespace zombies::server
