#include "LivePages.h"

#include <httplib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "ActivityLog.h"
#include "Clock.h"
#include "FormParams.h"
#include "GameStore.h"
#include "LiveView.h"
#include "Secrets.h"

namespace zombies::server {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kHtml = "text/html; charset=utf-8";

std::optional<std::string> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void guard(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header(
        "Content-Security-Policy",
        "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; connect-src "
        "'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
}

void answerJson(httplib::Response& res, int status, const nlohmann::json& body) {
    guard(res);
    res.status = status;
    res.set_content(body.dump(), kJson);
}

// The form of a POST body; empty when it does not parse (the caller then refuses).
std::optional<FormParams> form(const std::string& body) {
    FormParams params;
    std::string error;
    if (!FormParams::parse(body, params, error)) return std::nullopt;
    return params;
}

using PostHandler = std::function<void(const httplib::Request&, const std::string& body, httplib::Response&)>;

// Reads the whole body through a content reader: the library's own form reading stops at 8 KiB.
void post(httplib::Server& http, const std::string& path, PostHandler handler) {
    http.Post(path, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                   const httplib::ContentReader& reader) {
        std::string body;
        reader([&](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        handler(req, body, res);
    });
}

}  // namespace

LivePages::LivePages(LiveView& view, GameStore& store, ActivityLog& activity, const Clock& clock,
                     std::string adminKey, fs::path webFolder)
    : view_(view),
      store_(store),
      activity_(activity),
      clock_(clock),
      adminKey_(std::move(adminKey)),
      web_(std::move(webFolder)) {}

fs::path LivePages::chartLibrary() const {
    // Installed beside the page; in a source tree, where the npm install put it.
    const fs::path installed = web_ / "chart.umd.js";
    std::error_code ec;
    return fs::is_regular_file(installed, ec) ? installed : web_ / "node_modules/chart.js/dist/chart.umd.js";
}

void LivePages::addRoutes(httplib::Server& http) {
    auto signedIn = [this](const httplib::Request& req) {
        return LiveView::signedIn(req.get_header_value("Cookie"), adminKey_, clock_.nowSeconds());
    };
    auto days = [](const httplib::Request& req, const FormParams* params) {
        std::string text = params ? params->get("days") : req.get_param_value("days");
        int value = LiveView::kDefaultDays;
        try {
            if (!text.empty()) value = std::stoi(text);
        } catch (...) {
        }
        return value;
    };

    http.Get("/admin/live", [this, signedIn](const httplib::Request& req, httplib::Response& res) {
        guard(res);
        if (!signedIn(req)) {
            res.set_content(LiveView::signInPage(""), kHtml);
            return;
        }
        auto page = readWhole(web_ / "live.html");
        if (!page) {
            res.status = 500;
            res.set_content("the live view's page is missing from " + web_.string() + "\n", "text/plain");
            return;
        }
        res.set_content(*page, kHtml);
    });
    post(http, "/admin/live",
         [this](const httplib::Request&, const std::string& body, httplib::Response& res) {
             guard(res);
             auto params = form(body);
             if (!params || !LiveView::keyMatches(params->get("admin_key"), adminKey_)) {
                 activity_.count(ActivityLog::kRefusedAdminKey, clock_.nowSeconds());
                 res.status = 403;
                 res.set_content(LiveView::signInPage("That is not the admin key."), kHtml);
                 return;
             }
             res.set_header("Set-Cookie", LiveView::newCookie(adminKey_, clock_.nowSeconds()));
             res.set_redirect("/admin/live", 303);
         });

    http.Get("/admin/live.json", [this, signedIn, days](const httplib::Request& req, httplib::Response& res) {
        if (!signedIn(req))
            return answerJson(res, 403, {{"error", "sign in first (POST admin_key to /admin/live)"}});
        nlohmann::json figures = view_.figures(clock_.nowSeconds(), days(req, nullptr));
        figures["csrf"] = LiveView::csrf(req.get_header_value("Cookie"), adminKey_);
        answerJson(res, 200, figures);
    });
    post(http, "/admin/live.json",
         [this, days](const httplib::Request& req, const std::string& body, httplib::Response& res) {
             auto params = form(body);
             if (!params || !LiveView::keyMatches(params->get("admin_key"), adminKey_)) {
                 activity_.count(ActivityLog::kRefusedAdminKey, clock_.nowSeconds());
                 return answerJson(res, 403, {{"error", "wrong admin key"}});
             }
             answerJson(res, 200, view_.figures(clock_.nowSeconds(), days(req, &*params)));
         });

    post(http, "/admin/live/reply",
         [this, signedIn](const httplib::Request& req, const std::string& body, httplib::Response& res) {
             auto params = form(body);
             if (!signedIn(req) || !params ||
                 !Secrets::equal(params->get("csrf"),
                                 LiveView::csrf(req.get_header_value("Cookie"), adminKey_))) {
                 return answerJson(res, 403, {{"error", "sign in first"}});
             }
             int64_t id = 0;
             try {
                 id = std::stoll(params->get("id"));
             } catch (...) {
             }
             const std::string& reply = params->get("reply");
             if (id <= 0 || reply.empty() || reply.size() > kMaxReplyBytes)
                 return answerJson(res, 400,
                                   {{"error", "a reply needs a suggestion id and 1 to 4000 bytes of text"}});
             const bool done = store_.replyToSuggestion(id, reply, clock_.nowSeconds());
             answerJson(res, done ? 200 : 404, {{"ret", done ? 0 : 1}});
         });

    const std::pair<const char*, const char*> files[] = {{"live.js", "text/javascript; charset=utf-8"},
                                                         {"live.css", "text/css; charset=utf-8"},
                                                         {"chart.umd.js", "text/javascript; charset=utf-8"}};
    for (const auto& [name, type] : files) {
        const std::string file = name;
        const std::string contentType = type;
        http.Get("/admin/live/" + file,
                 [this, file, contentType](const httplib::Request&, httplib::Response& res) {
                     guard(res);
                     auto data = readWhole(file == "chart.umd.js" ? chartLibrary() : web_ / file);
                     if (!data) {
                         res.status = 404;
                         res.set_content(
                             file + " is missing from the web folder " + web_.string() +
                                 (file == "chart.umd.js" ? " (scripts/install-deps installs it)" : "") + "\n",
                             "text/plain");
                         return;
                     }
                     res.set_content(*data, contentType.c_str());
                 });
    }
}

}  // namespace zombies::server
