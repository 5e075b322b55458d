#pragma once
// HttpClient: asynchronous HTTP(S) requests on one worker thread (libcurl, several transfers in
// flight at once). Replies are handed to each request's callback on the main thread, through the
// scheduler's main-thread queue, in the order the transfers completed.
//
// Time-outs: the connect time-out bounds the connection set-up and may be changed at any time
// (it applies to requests sent afterwards); the read time-out bounds the whole transfer, so a
// request that never completes fails after it. TLS peers and host names are always verified.
// A reply body larger than the size limit (the request's own, else the client's) fails cleanly
// ("reply larger than ..." in the error text) instead of exhausting memory; a request may stream
// its body to a file instead. At most kMaxTransfersInFlight transfers run at once, the rest wait
// in the order they were sent, so the bodies held in memory stay bounded.
//
// Shutting down (destroyInstance, or the destructor at process exit) aborts transfers still in
// flight without waiting for them; their callbacks are not called.

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "engine/core/RefPtr.h"

namespace engine {

class HttpRequest;
class Scheduler;

class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultReadTimeout = 60;
    static constexpr std::size_t kDefaultMaxResponseBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kMaxTransfersInFlight = 4;

    /// The process-wide client, delivering through the director's scheduler.
    static HttpClient* getInstance();
    /// Stops the process-wide client (aborting what is in flight); getInstance makes a new one.
    static void destroyInstance();

    /// A client delivering replies through `scheduler` (tests; the game uses getInstance()).
    explicit HttpClient(Scheduler* scheduler);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues `request` (retained until its reply is delivered). Call from the main thread.
    void send(HttpRequest* request);

    /// Seconds; values below 1 mean 1.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return readTimeout_; }
    void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t getMaxResponseBytes() const { return maxResponseBytes_; }

private:
    struct Transfer;
    void run();
    void startTransfer(RefPtr<HttpRequest> request);
    void finishTransfer(Transfer* transfer, int curlCode);
    void wake();

    // Queued main-thread deliveries check this first: a client that is gone delivers nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Scheduler* scheduler_;
    std::atomic<int> connectTimeout_{kDefaultConnectTimeout};
    std::atomic<int> readTimeout_{kDefaultReadTimeout};
    std::atomic<std::size_t> maxResponseBytes_{kDefaultMaxResponseBytes};

    std::mutex mutex_;
    std::deque<RefPtr<HttpRequest>> pending_;
    bool stopping_ = false;
    void* multi_ = nullptr;                    // CURLM*
    std::unordered_set<Transfer*> active_;     // worker thread only
    std::deque<RefPtr<HttpRequest>> waiting_;  // worker thread only: sent, not yet started
    std::thread worker_;
};

}  // namespace engine
