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
    ~Downloader();

    void setListener(Listener* listener) { m_listener = listener; }
    Listener* getListener() const { return m_listener; }

    // Starts fetching `url` into `localPath` (main thread). False only when the worker cannot start.
    bool GetFile(const std::string& url, const std::string& localPath, const std::string& name);

    // Take and release the mutex over the flags and byte counts; Lock is false before the first job.
    bool Lock();
    void Unlock();
    // Read these while holding Lock.
    bool isDone() const { return m_done; }
    bool isSuccess() const { return m_success; }
    void setDone(bool done) { m_done = done; }
    double getDownloadTotal() const { return m_downloadTotal; }
    double getDownloadNow() const { return m_downloadNow; }
    double getUploadTotal() const { return m_uploadTotal; }
    double getUploadNow() const { return m_uploadNow; }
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

    Listener* m_listener = nullptr;
    bool m_done = true;
    bool m_success = true;
    bool m_stop = false;
    std::string m_url;
    std::string m_localPath;
    std::string m_name;
    double m_downloadTotal = 0, m_downloadNow = 0, m_uploadTotal = 0, m_uploadNow = 0;
    bool m_mutexReady = false;

    sem_t m_semaphore{};
    std::mutex m_mutex;
    std::thread m_worker;
};
