#include "net/PHPNetMgr.h"

#include <cstdlib>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "net/HttpInflate.h"
#include "net/NotifyManager.h"
#include "net/ReplyDocument.h"
#include "protocol/ServerProtocol.h"

std::string serverVersion;

namespace {

constexpr const char* kModule = "PHPNetMgr";

uint32_t& requestCounter() {
    static uint32_t counter = static_cast<uint32_t>(std::rand() % 10000);
    return counter;
}

// Inflation output, allocated on the first compressed reply and reused.
std::vector<unsigned char>& inflateBuffer() {
    // The extra byte leaves room for the terminating zero when a reply fills kMaxInflatedBytes
    // exactly.
    static std::vector<unsigned char> buffer(PHPNetMgr::kMaxInflatedBytes + 1);
    return buffer;
}

bool isGzip(const std::vector<char>& data) {
    // Goes by the gzip signature in the data (1F 8B, then 08 for deflate), so a server that
    // ignores Accept-Encoding and answers uncompressed still works. The size test comes first
    // because it guards the three reads.
    return data.size() > 2 && static_cast<unsigned char>(data[0]) == 0x1F &&
           static_cast<unsigned char>(data[1]) == 0x8B && static_cast<unsigned char>(data[2]) == 0x08;
}

}  // namespace

PHPNetMgr::PHPNetMgr() {
    std::srand(static_cast<unsigned>(engine::Clock::now()));
    engine::HttpClient::getInstance()->setTimeoutForConnect(kConnectTimeout);
}

PHPNetMgr::~PHPNetMgr() = default;

void PHPNetMgr::registerMessage(const phpMsgInfo& info) {
    msgTable_[info.id] = info;
}

const phpMsgInfo* PHPNetMgr::findMessage(uint32_t id) const {
    const auto found = msgTable_.find(id);
    return found == msgTable_.end() ? nullptr : &found->second;
}

void PHPNetMgr::GameRequest(uint32_t id, const Params& params, bool flagA, bool) {
    const phpMsgInfo* info = findMessage(id);
    // With no row, or with an empty base below, the request ends in a log line: neither handler
    // runs, so a caller must not wait for one.
    if (!info) {
        engine::log(engine::LogLevel::Error, kModule,
                    "message %u is not registered: add it to the manager's table", id);
        return;
    }
    const std::string& base = useAltGameBase_ ? altGameBase_ : gameBase_;
    if (base.empty()) {
        engine::log(engine::LogLevel::Error, kModule, "Server list error, server_url is null");
        return;
    }
    Request(base + info->file, params, RequestType::Post, std::to_string(id), flagA);
}

void PHPNetMgr::FileRequest(uint32_t id) {
    const phpMsgInfo* info = findMessage(id);
    if (!info) {
        engine::log(engine::LogLevel::Error, kModule, "file message %u is not registered", id);
        return;
    }
    if (fileBase_.empty()) {
        engine::log(engine::LogLevel::Error, kModule, "Server list error, server_url is null");
        return;
    }
    Request(fileBase_ + info->file, {}, RequestType::Get, std::to_string(id));
}

// Works on bytes, so UTF-8 text is escaped byte by byte: a space gives %20 and the bytes C3 A9
// give %C3%A9. The loop variable is unsigned so that c >> 4 stays within 0..15.
std::string PHPNetMgr::urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

uint32_t PHPNetMgr::peekRequestCounter() {
    return requestCounter();
}

std::string PHPNetMgr::buildRequestBody(const Params& params) {
    std::string body = std::to_string(97 + std::rand() % 32);
    body.append(protocol::field::kStartId).append("=").append(std::to_string(requestCounter()++));
    body.append("&").append(protocol::field::kToken).append("=").append(urlEncode(token_));
    for (const auto& [key, value] : params)
        body.append("&").append(urlEncode(key)).append("=").append(urlEncode(value));
    return body;
}

void PHPNetMgr::Request(const std::string& url, const Params& params, RequestType type,
                        const std::string& tag, bool) {
    auto* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(type == RequestType::Get ? engine::HttpRequest::Type::Get
                                                     : engine::HttpRequest::Type::Post);
    request->setRequestData(buildRequestBody(params));
    request->setHeaders({"Accept-Encoding: gzip"});
    request->setTag(tag);
    request->setMaxResponseBytes(kMaxReplyBytes);
    request->setTarget(this);
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        OnHttpRequestCompleted(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
}

void PHPNetMgr::OnHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    busy_ = false;
    if (!response) return;
    const long code = response->getResponseCode();
    engine::log(engine::LogLevel::Debug, kModule, "response code:%ld", code);
    const uint32_t id =
        static_cast<uint32_t>(std::strtoul(response->getHttpRequest()->getTag().c_str(), nullptr, 10));
    if (!response->isSucceed()) {
        engine::log(engine::LogLevel::Warn, kModule, "response failed!");
        engine::log(engine::LogLevel::Warn, kModule, "error buffer:%s", response->getErrorBuffer());
        engine::log(
            engine::LogLevel::Warn, kModule,
            "can not connect the server or network error(error id:%ld): check the server address setting",
            code);
        OnResponseFail(id, std::string());
        return;
    }
    const std::vector<char>& data = *response->getResponseData();
    std::string body;
    if (isGzip(data)) {
        auto& buffer = inflateBuffer();
        unsigned long produced = kMaxInflatedBytes;
        if (httpgzdecompressWhole(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                  buffer.data(), &produced) != 0) {
            // A cut or broken stream is no answer the handlers can trust, however much of it inflated.
            engine::log(engine::LogLevel::Warn, kModule,
                        "reply of message %u did not inflate whole; handled as a network failure", id);
            OnResponseFail(id, std::string());
            return;
        }
        buffer[produced] = 0;
        body.assign(reinterpret_cast<const char*>(buffer.data()), produced);
    } else {
        body.assign(data.begin(), data.end());
    }
    OnResponse(id, body);
}

bool PHPNetMgr::screenAndDispatch(uint32_t id, const std::string& body, bool readVersion) {
    ReplyDocument reply(body);
    NotifyManager::getInstance()->OnReply(reply.document());
    const phpMsgInfo* info = findMessage(id);
    const char* file = info ? info->file : "?";
    if (!reply.document().FirstChildElement()) {
        // Empty, plain text, random bytes: whatever answered, it was not the script.
        engine::log(engine::LogLevel::Warn, kModule,
                    "message %u (%s) got a reply that is no XML answer; handled as a network failure", id,
                    file);
        OnResponseFail(id, std::string());
        return false;
    }
    const auto* html = reply.element("html");
    if (html && html->FirstChildElement(protocol::field::kBody)) {
        engine::log(engine::LogLevel::Warn, kModule,
                    "message %u (%s) got a server error page; handled as a network failure", id, file);
        OnResponseFail(id, std::string());
        return false;
    }
    if (reply.has(protocol::field::kInvalidToken)) {
        engine::log(engine::LogLevel::Warn, kModule, "invalid user");
        return false;
    }
    if (readVersion && reply.has(protocol::field::kVersion))
        serverVersion = reply.text(protocol::field::kVersion);
    if (info && info->response) {
        const phpMsgInfo row = *info;  // the handler may re-register rows
        row.response(row, body);
    }
    return true;
}

void PHPNetMgr::rejectReply(const phpMsgInfo& info, const std::string& fault) {
    engine::log(engine::LogLevel::Warn, kModule, "message %u (%s): %s; handled as a network failure", info.id,
                info.file, fault.c_str());
    OnResponseFail(info.id, std::string());
}

void PHPNetMgr::OnResponse(uint32_t id, const std::string& body) {
    screenAndDispatch(id, body, true);
}

void PHPNetMgr::OnResponseFail(uint32_t id, const std::string& body) {
    const phpMsgInfo* info = findMessage(id);
    if (info && info->failure) {
        const phpMsgInfo row = *info;
        row.failure(row, body);
    }
}
