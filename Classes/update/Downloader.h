#pragma once

#include <semaphore.h>

#include <mutex>
#include <string>
#include <thread>

// Fetches one file at a time on its own worker thread (libcurl's easy interface). The main thread
// hands a job over with GetFile and polls the done and success flags every frame; the worker writes
// them, and the byte counts of the transfer in progress, under one mutex.
//
// The file goes to "<local path>.part" and replaces the local path only once the transfer has
// succeeded (status 200), so a failed or cut-off transfer never leaves half a file in its place.
class Downloader {
public:
    static constexpr long kTotalTimeout = 60;
    static constexpr long kConnectTimeout = 30;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnProgress(Downloader* downloader, double downloadTotal, double downloadNow,
                                double uploadTotal, double uploadNow) = 0;
    };

    static Downloader* getInstance();
    /// Stops the worker and drops the downloader; the next getInstance() makes a fresh one.
    static void destroyInstance();
    ~Downloader();

    void setListener(Listener* listener) { listener_ = listener; }
    Listener* getListener() const { return listener_; }

    // Starts fetching `url` into `localPath` (main thread). False only when the worker cannot start.
    // With `expectedMd5` (32 hex digits), a file whose bytes do not have that digest fails and never
    // replaces the file at `localPath`.
    bool GetFile(const std::string& url, const std::string& localPath, const std::string& name,
                 const std::string& expectedMd5 = "");

    // Take and release the mutex over the flags and byte counts; Lock is false before the first job.
    bool Lock();
    void Unlock();
    // Read these while holding Lock.
    bool isDone() const { return done_; }
    bool isSuccess() const { return success_; }
    void setDone(bool done) { done_ = done; }
    double getDownloadTotal() const { return downloadTotal_; }
    double getDownloadNow() const { return downloadNow_; }
    double getUploadTotal() const { return uploadTotal_; }
    double getUploadNow() const { return uploadNow_; }
    // Reports the stored byte counts to the listener (takes the mutex itself).
    void ReportProgress();

    // The res_version reply found a newer version on the server.
    static bool HasUpdate();
    static void SetHasUpdate(bool value);

private:
    Downloader() = default;
    void thread_main();
    void download();
    static int onProgress(void* self, long long dlTotal, long long dlNow, long long ulTotal, long long ulNow);

    Listener* listener_ = nullptr;
    bool done_ = true;
    bool success_ = true;
    bool stop_ = false;
    std::string url_;
    std::string localPath_;
    std::string name_;
    std::string expectedMd5_;
    double downloadTotal_ = 0, downloadNow_ = 0, uploadTotal_ = 0, uploadNow_ = 0;
    bool mutexReady_ = false;

    sem_t semaphore_{};
    std::mutex mutex_;
    std::thread worker_;
};
