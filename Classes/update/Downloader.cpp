#include "update/Downloader.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "net/ResUpdateState.h"
#include "update/CFileMd5.h"
#include "update/MakeDir.h"

namespace {

constexpr const char* kModule = "Downloader";

// The open output of one transfer; the file is created when the first data arrive.
struct Output {
    // Where the data are written: the temporary name, not the final path.
    std::string path;
    FILE* file = nullptr;
    // Tells a file that could not be created from a network error, since libcurl reports both as a
    // failed transfer.
    bool failed = false;
};

size_t writeData(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<Output*>(user);
    if (!out->file) {
        out->file = std::fopen(out->path.c_str(), "wb");
        if (!out->file) {
            out->failed = true;
            return 0;  // aborts the transfer
        }
    }
    // libcurl expects the number of bytes taken; a smaller number, as on a full disk, makes it end
    // the transfer with a write error.
    return std::fwrite(data, size, count, out->file) * size;
}

// A damaged or substituted file must not take the place of the one the game has: it fails the
// transfer, and the update resumes at the next start.
bool matchesDigest(const std::string& path, const std::string& expectedMd5, const std::string& name) {
    // Without an expected digest there is nothing to compare, as with the server list itself.
    if (expectedMd5.empty()) return true;
    const std::string actual = CFileMd5::fileMd5(path);
    // Letter case is ignored because the list may spell its hex digits in lower case. A file that
    // cannot be read gives an empty digest, which does not match.
    if (strcasecmp(actual.c_str(), expectedMd5.c_str()) == 0) return true;
    engine::log(engine::LogLevel::Warn, kModule,
                "%s fails its digest (MD5 %s, the list says %s); it is not used", name.c_str(),
                actual.c_str(), expectedMd5.c_str());
    return false;
}

}  // namespace

namespace {
std::unique_ptr<Downloader>& sharedDownloader() {
    static engine::ScopedSlot<std::unique_ptr<Downloader>> instance;
    return instance.get();
}
}  // namespace

Downloader* Downloader::getInstance() {
    std::unique_ptr<Downloader>& slot = sharedDownloader();
    if (!slot) slot.reset(new Downloader());
    return slot.get();
}

void Downloader::destroyInstance() {
    sharedDownloader().reset();
}

Downloader::~Downloader() {
    // Without a first job there is no thread to stop and no semaphore to post.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Wakes a worker that is waiting for a job. One in the middle of a transfer sees stop_ in
    // onProgress instead, so join need not wait for the download to end.
    sem_post(&semaphore_);
    worker_.join();
}

bool Downloader::HasUpdate() {
    return ResUpdateState::getInstance()->hasUpdate;
}
void Downloader::SetHasUpdate(bool value) {
    ResUpdateState::getInstance()->hasUpdate = value;
}

// A true result leaves the mutex locked, so it must be followed by Unlock on the same thread.
bool Downloader::Lock() {
    if (!mutexReady_) return false;
    mutex_.lock();
    return true;
}

void Downloader::Unlock() {
    if (mutexReady_) mutex_.unlock();
}

void Downloader::ReportProgress() {
    if (!Lock()) return;
    // The counts are copied and the mutex released before the listener runs; the mutex is not
    // recursive, so a listener that calls Lock would otherwise deadlock.
    const double dlTotal = downloadTotal_, dlNow = downloadNow_, ulTotal = uploadTotal_, ulNow = uploadNow_;
    Unlock();
    if (listener_) listener_->OnProgress(this, dlTotal, dlNow, ulTotal, ulNow);
}

bool Downloader::GetFile(const std::string& url, const std::string& localPath, const std::string& name,
                         const std::string& expectedMd5) {
    if (!worker_.joinable()) {
        if (sem_init(&semaphore_, 0, 0) != 0) {
            engine::log(engine::LogLevel::Error, kModule, "cannot create the download semaphore");
            return false;
        }
        // Global setup happens before the worker exists, so no other thread of this class can be
        // using libcurl yet.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        stop_ = false;
        mutexReady_ = true;
        worker_ = std::thread([this] { thread_main(); });
    }
    {
        // The flags are reset together with the new job, so polling cannot mistake the previous
        // result for this one.
        std::lock_guard lock(mutex_);
        done_ = false;
        success_ = false;
        url_ = url;
        localPath_ = localPath;
        name_ = name;
        expectedMd5_ = expectedMd5;
        downloadTotal_ = downloadNow_ = uploadTotal_ = uploadNow_ = 0;
    }
    // Posted only after the job is fully stored, because the worker may read it at once.
    sem_post(&semaphore_);
    return true;
}

void Downloader::thread_main() {
    while (true) {
        // sem_wait can return early when a signal interrupts it, so the wait is repeated.
        while (sem_wait(&semaphore_) != 0) {
        }
        {
            std::lock_guard lock(mutex_);
            // The destructor's post carries no job, so stop_ is tested before download runs.
            if (stop_) break;
        }
        download();
    }
    sem_destroy(&semaphore_);
}

// Called by libcurl on the worker thread during the transfer. A nonzero return makes libcurl
// abort, which lets shutdown interrupt a long download.
int Downloader::onProgress(void* self, long long dlTotal, long long dlNow, long long ulTotal,
                           long long ulNow) {
    auto* downloader = static_cast<Downloader*>(self);
    std::lock_guard lock(downloader->mutex_);
    downloader->downloadTotal_ = static_cast<double>(dlTotal);
    downloader->downloadNow_ = static_cast<double>(dlNow);
    downloader->uploadTotal_ = static_cast<double>(ulTotal);
    downloader->uploadNow_ = static_cast<double>(ulNow);
    return downloader->stop_ ? 1 : 0;
}

void Downloader::download() {
    std::string url, localPath, name, expectedMd5;
    {
        // The job is copied so that the mutex is free during the transfer; onProgress locks it and
        // would deadlock otherwise.
        std::lock_guard lock(mutex_);
        url = url_;
        localPath = localPath_;
        name = name_;
        expectedMd5 = expectedMd5_;
    }
    bool ok = MakeDir(localPath);
    Output out{localPath + ".part"};
    long status = 0;
    if (ok) {
        CURL* curl = curl_easy_init();
        ok = curl != nullptr;
        if (curl) {
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            // Keeps libcurl from using signals for timeouts, which do not suit a process with
            // several threads.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            // Limits the whole transfer in seconds, connecting included, and not just the time
            // without data.
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalTimeout);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeData);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
            // Progress callbacks are off by default in libcurl, and without this line onProgress
            // would not be called.
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(
                curl, CURLOPT_XFERINFOFUNCTION,
                +[](void* self, curl_off_t a, curl_off_t b, curl_off_t c, curl_off_t d) {
                    return onProgress(self, a, b, c, d);
                });
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
            const CURLcode code = curl_easy_perform(curl);
            // libcurl counts an HTTP error page as a success, so the status must be 200 as well.
            ok = code == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                 status == 200;
            if (code != CURLE_OK) {
                engine::log(engine::LogLevel::Warn, kModule, "%s failed: %s", name.c_str(),
                            curl_easy_strerror(code));
            } else if (status != 200) {
                engine::log(engine::LogLevel::Warn, kModule, "%s failed: HTTP status %ld", name.c_str(),
                            status);
            }
            curl_easy_cleanup(curl);
        }
    }
    // Buffered data may reach the disk only at the close, so a failed close fails the download
    // too.
    if (out.file) ok = (std::fclose(out.file) == 0) && ok;
    if (out.failed) {
        engine::log(engine::LogLevel::Warn, kModule, "cannot create %s: check the writable folder",
                    out.path.c_str());
        ok = false;
    }
    std::error_code error;
    if (ok) {
        // An empty file sends no data, so nothing was created yet.
        if (!std::filesystem::exists(out.path, error)) {
            if (FILE* empty = std::fopen(out.path.c_str(), "wb")) std::fclose(empty);
        }
        ok = matchesDigest(out.path, expectedMd5, name);
        if (ok) {
            // The rename comes last, after the close and the digest check, so the old file stays
            // until its replacement is complete.
            std::filesystem::rename(out.path, localPath, error);
            ok = !error;
        } else {
            std::filesystem::remove(out.path, error);
        }
    } else {
        std::filesystem::remove(out.path, error);
    }
    // Both flags change under one lock, so a poller that sees done_ also sees the matching
    // success_.
    std::lock_guard lock(mutex_);
    success_ = ok;
    done_ = true;
}
