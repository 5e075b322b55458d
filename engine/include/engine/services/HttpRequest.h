#pragma once
// HttpRequest: one request for the HttpClient: URL, method, body, headers, a tag the reply
// carries back, and the function the reply is handed to on the main thread.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    /// Receives the finished request's response on the main thread.
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    /// The body of a POST (ignored for GET).
    void setRequestData(const char* data, std::size_t size) { data_.assign(data, data + size); }
    void setRequestData(const std::string& data) { data_.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return data_; }

    /// Extra header lines, each "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

    /// An object kept alive (retained) until the response has been delivered.
    void setTarget(Ref* target) { target_ = target; }
    Ref* getTarget() const { return target_.get(); }

    /// The largest reply body this request accepts, in bytes; 0 leaves the client's limit. A larger
    /// reply stops the transfer and fails the request.
    void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    /// Streams the reply body into this file instead of memory (written beside it first and moved
    /// into place when the transfer succeeded); the response's data then stays empty. Empty: memory.
    void setResponseFile(const std::string& path) { responseFile_ = path; }
    const std::string& getResponseFile() const { return responseFile_; }

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    friend class CreateAccess;
    HttpRequest() = default;

    std::string url_;
    Type type_ = Type::Get;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    ResponseCallback callback_;
    RefPtr<Ref> target_;
    void* userData_ = nullptr;
    std::size_t maxResponseBytes_ = 0;
    std::string responseFile_;
};

}  // namespace engine
