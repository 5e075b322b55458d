#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "net/phpMsgInfo.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The `version` element of the last reply handled by the base reply handler.
extern std::string serverVersion;

// The framework every server conversation goes through: a table of numbered messages, each naming
// a script and its reply handlers; a form-encoded request body; inflation of gzip replies;
// screening of server error pages and invalid-user answers; dispatch on the main thread.
//
// Body of every request: "<97..128>startid=<counter>&token=<token>" followed by "&key=value" for
// each parameter in ascending key order, keys and values percent-encoded (letters, digits and
// "-_.~" kept). The counter is process-wide, starts at a random 0..9999 and grows by one per request.
//
// Requests are fire-and-forget: replies arrive in any order, matched by their tag (the message id);
// a failed transfer calls the row's failure handler with an empty body, if it has one.
class PHPNetMgr : public engine::Ref {
public:
    enum class RequestType { Get, Post };
    using Params = std::map<std::string, std::string>;

    // A reply that inflates to more than this is refused (handled as a network failure).
    static constexpr unsigned long kMaxInflatedBytes = 1024000;
    // Replies are small XML documents: the transport stops a reply body larger than this.
    static constexpr std::size_t kMaxReplyBytes = 1024 * 1024;
    static constexpr int kConnectTimeout = 1;

    PHPNetMgr();
    ~PHPNetMgr() override;

    // Inserts or overwrites the row for its id.
    void registerMessage(const phpMsgInfo& info);
    const phpMsgInfo* findMessage(uint32_t id) const;

    // POST to the game base (or the alternative base when switched on) + the row's file.
    void GameRequest(uint32_t id, const Params& params, bool flagA = false, bool flagB = false);
    // GET from the file base + the row's file.
    void FileRequest(uint32_t id);
    // Builds the body and sends one request; the manager stays alive until its reply is handled.
    void Request(const std::string& url, const Params& params, RequestType type, const std::string& tag,
                 bool flag = false);

    // The engine HTTP client's completion callback (main thread).
    void OnHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    virtual void OnResponse(uint32_t id, const std::string& body);
    virtual void OnResponseFail(uint32_t id, const std::string& body);

    // The session token the login reply carries; sent as `token` with every request. Never logged.
    void setToken(const std::string& token) { token_ = token; }
    const std::string& getToken() const { return token_; }
    void setGameBase(const std::string& url) { gameBase_ = url; }
    const std::string& getGameBase() const { return gameBase_; }
    void setFileBase(const std::string& url) { fileBase_ = url; }
    const std::string& getFileBase() const { return fileBase_; }
    void setUpdateBase(const std::string& url) { updateBase_ = url; }
    const std::string& getUpdateBase() const { return updateBase_; }
    void setAlternativeGameBase(const std::string& url, bool use) {
        altGameBase_ = url;
        useAltGameBase_ = use;
    }
    // Points the bases at another server root (the managers know their own paths).
    virtual void setServerRoot(const std::string& root) = 0;

    // The request body for `params` (advances the counter).
    std::string buildRequestBody(const Params& params);
    static std::string urlEncode(const std::string& text);
    // The counter value the next request will carry.
    static uint32_t peekRequestCounter();

    // The reply screening and dispatch shared by both OnResponse versions; false when the reply was
    // dropped. A reply that is no XML answer (empty, plain text, an error page) goes to the row's
    // failure handler like a failed transfer; an invalid-user answer is dropped. `readVersion`
    // stores the `version` element.
    bool screenAndDispatch(uint32_t id, const std::string& body, bool readVersion);
    // For reply handlers whose reply lacks, or holds malformed, a field they act on: one log line
    // with `fault`, then the row's failure handler as for a failed transfer.
    void rejectReply(const phpMsgInfo& info, const std::string& fault);

protected:
    // Registers a message whose reply handlers are member functions of the manager `self`.
    template <class Manager>
    void registerMemberMessage(Manager* self, uint32_t id, const char* file,
                               void (Manager::*response)(const phpMsgInfo&, const std::string&),
                               void (Manager::*failure)(const phpMsgInfo&, const std::string&)) {
        phpMsgInfo info;
        info.id = id;
        info.file = file;
        info.target = self;
        if (response)
            info.response = [self, response](const phpMsgInfo& i, const std::string& b) {
                (self->*response)(i, b);
            };
        if (failure)
            info.failure = [self, failure](const phpMsgInfo& i, const std::string& b) {
                (self->*failure)(i, b);
            };
        registerMessage(info);
    }

    std::map<uint32_t, phpMsgInfo> msgTable_;
    std::string token_;
    std::string altGameBase_;
    bool useAltGameBase_ = false;
    std::string gameBase_;
    std::string fileBase_;
    std::string updateBase_;
    bool busy_ = false;
};
