#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SingletonScope.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace engine {
namespace {

constexpr const char* kModule = "HttpClient";

std::unique_ptr<HttpClient>& sharedClient() {
    static ScopedSlot<std::unique_ptr<HttpClient>> slot;
    return slot.get();
}

// curl_global_init must come before other curl calls; the once flag keeps it to a single call
// however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// What the worker gathers for one transfer; handed whole to the main thread, where the response
// object is made (reference counts are only ever touched on the main thread).
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    RefPtr<HttpRequest> request;
    std::vector<char> body;
    std::string header;
    std::size_t limit = 0;
    std::size_t received = 0;
    bool tooLarge = false;
    // Streaming to a file: the partial file, opened at the first data, moved into place at the end.
    std::string file;
    std::FILE* out = nullptr;
    bool fileFailed = false;
    // curl writes its message straight into this buffer, so the Transfer must stay at one address
    // while the handle is in use.
    char errorText[CURL_ERROR_SIZE] = {0};

    ~Transfer() {
        closeFile();
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    std::string partialFile() const { return file + ".part"; }

    bool closeFile() {
        if (!out) return true;
        const bool closed = std::fclose(out) == 0;
        out = nullptr;
        return closed;
    }

    // Moves the finished file into place (an empty body makes an empty file), or removes the
    // partial one; false when a kept file could not be written.
    bool finishFile(bool keep) {
        if (file.empty()) return true;
        if (keep && !out && !fileFailed) out = std::fopen(partialFile().c_str(), "wb");
        const bool written = out && closeFile() && !fileFailed;
        closeFile();
        std::error_code ec;
        if (keep && written) {
            std::filesystem::rename(partialFile(), file, ec);
            if (!ec) return true;
        }
        std::filesystem::remove(partialFile(), ec);
        return !keep;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer->received + bytes > transfer->limit) {
            transfer->tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        transfer->received += bytes;
        if (transfer->file.empty()) {
            transfer->body.insert(transfer->body.end(), data, data + bytes);
            return bytes;
        }
        if (!transfer->out) transfer->out = std::fopen(transfer->partialFile().c_str(), "wb");
        if (!transfer->out || std::fwrite(data, 1, bytes, transfer->out) != bytes) {
            transfer->fileFailed = true;
            return 0;
        }
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A new status line starts the headers of a later response (redirect, 100 Continue).
        if (bytes >= 5 && std::equal(data, data + 5, "HTTP/")) transfer->header.clear();
        transfer->header.append(data, bytes);
        return bytes;
    }
};

HttpClient* HttpClient::getInstance() {
    auto& client = sharedClient();
    if (!client) client = std::make_unique<HttpClient>(Director::getInstance()->getScheduler());
    return client.get();
}

void HttpClient::destroyInstance() {
    // Runs the destructor, which waits for the worker. A later getInstance() makes a new client.
    sharedClient().reset();
}

HttpClient::HttpClient(Scheduler* scheduler) : scheduler_(scheduler) {
    initCurlOnce();
    multi_ = curl_multi_init();
    // Without a multi handle no worker starts, and send() drops what it is given.
    if (!multi_) {
        log(LogLevel::Error, kModule, "curl_multi_init failed: every request will fail");
        return;
    }
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends the worker's poll early, so the join does not have to wait for its timeout. The multi
    // handle is freed only after the join because the worker uses it until then.
    wake();
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    pending_.clear();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    // At least one second, because curl takes 0 to mean its own default here and no limit at all
    // for CURLOPT_TIMEOUT.
    connectTimeout_ = std::max(1, seconds);
}

void HttpClient::setTimeoutForRead(int seconds) {
    readTimeout_ = std::max(1, seconds);
}

void HttpClient::wake() {
    // This is the multi call that curl allows from another thread while the worker is polling.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (!multi_) {
        log(LogLevel::Error, kModule, "request %s dropped: the client has no curl handle",
            request->getUrl().c_str());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        pending_.emplace_back(request);
    }
    // Called after the lock is released, so the woken worker can take the mutex at once.
    wake();
}

void HttpClient::startTransfer(RefPtr<HttpRequest> request) {
    auto* transfer = new Transfer();
    transfer->request = std::move(request);
    const std::size_t own = transfer->request->getMaxResponseBytes();
    transfer->limit = own > 0 ? own : maxResponseBytes_.load();
    transfer->file = transfer->request->getResponseFile();
    CURL* easy = curl_easy_init();
    if (!easy) {
        finishTransfer(transfer, CURLE_FAILED_INIT);
        return;
    }
    transfer->easy = easy;
    HttpRequest* req = transfer->request.get();
    curl_easy_setopt(easy, CURLOPT_URL, req->getUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_.load()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(readTimeout_.load()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // A declared length over the limit stops the transfer before any body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    for (const auto& line : req->getHeaders())
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (req->getRequestType() == HttpRequest::Type::Post) {
        const auto& data = req->getRequestData();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data.empty() ? "" : data.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
        finishTransfer(transfer, CURLE_FAILED_INIT);
        return;
    }
    active_.insert(transfer);
}

void HttpClient::finishTransfer(Transfer* transfer, int curlCode) {
    struct Delivery {
        RefPtr<HttpRequest> request;
        long status = 0;
        bool succeed = false;
        std::vector<char> body;
        std::string header;
        std::string error;
    };
    auto delivery = std::make_shared<Delivery>();
    if (transfer->easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &delivery->status);
    }
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_FILESIZE_EXCEEDED) transfer->tooLarge = true;
    const bool statusOk = delivery->status >= 200 && delivery->status <= 299;
    const bool fileWritten = transfer->finishFile(code == CURLE_OK && !transfer->tooLarge && statusOk);
    if (transfer->tooLarge) {
        delivery->error = "reply larger than " + std::to_string(transfer->limit) + " bytes; transfer stopped";
    } else if (transfer->fileFailed) {
        delivery->error = "cannot write " + transfer->file;
    } else if (code != CURLE_OK) {
        delivery->error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
    } else if (!statusOk) {
        delivery->error = "HTTP status " + std::to_string(delivery->status);
    } else if (!fileWritten) {
        delivery->error = "cannot write " + transfer->file;
    } else {
        delivery->succeed = true;
    }
    // A completed transfer keeps its body even with an error status (servers explain errors there).
    if (code == CURLE_OK && !transfer->tooLarge) delivery->body = std::move(transfer->body);
    delivery->header = std::move(transfer->header);
    delivery->request = std::move(transfer->request);
    delete transfer;

    std::shared_ptr<bool> alive = alive_;
    scheduler_->performFunctionInMainThread([this, alive, delivery] {
        if (!*alive) return;
        RefPtr<HttpResponse> response(new HttpResponse(delivery->request.get()));
        response->release();  // the RefPtr holds the only reference
        response->setSucceed(delivery->succeed);
        response->setResponseCode(delivery->status);
        response->responseData() = std::move(delivery->body);
        response->responseHeader() = std::move(delivery->header);
        response->setErrorBuffer(delivery->error);
        if (!delivery->succeed) {
            log(LogLevel::Warn, kModule, "%s failed: %s", delivery->request->getUrl().c_str(),
                delivery->error.c_str());
        }
        if (const auto& callback = delivery->request->getResponseCallback()) callback(this, response.get());
        delivery->request = nullptr;
    });
}

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::deque<RefPtr<HttpRequest>> incoming;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            incoming.swap(pending_);
        }
        for (auto& request : incoming) waiting_.push_back(std::move(request));
        while (!waiting_.empty() && active_.size() < kMaxTransfersInFlight) {
            RefPtr<HttpRequest> next = std::move(waiting_.front());
            waiting_.pop_front();
            startTransfer(std::move(next));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        bool finished = false;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const int result = message->data.result;
            active_.erase(transfer);
            finishTransfer(transfer, result);
            finished = true;
        }
        if (finished && !waiting_.empty()) continue;  // a slot is free: start the next one now
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (Transfer* transfer : active_) {
        curl_multi_remove_handle(multi, transfer->easy);
        delete transfer;
    }
    active_.clear();
    waiting_.clear();
}

}  // namespace engine
