#pragma once
// HttpResponse: what came back for one HttpRequest.
//
// isSucceed() is true when the transfer completed and the server answered with a 2xx status.
// Otherwise getErrorBuffer() says what went wrong (no connection, time-out, a reply over the size
// limit, or the HTTP status), and getResponseCode() holds the status, or 0 when no answer came.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/services/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return responseCode_; }
    /// The body bytes as received (not decompressed).
    const std::vector<char>* getResponseData() const { return &data_; }
    /// The raw header block of the final response.
    const std::string& getResponseHeader() const { return header_; }
    /// Empty on success.
    const char* getErrorBuffer() const { return error_.c_str(); }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    std::vector<char>& responseData() { return data_; }
    std::string& responseHeader() { return header_; }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string header_;
    std::string error_;
};

}  // namespace engine
