#pragma once

#include <string>
#include <vector>

#include "engine/core/CreateHelper.h"

#include "app/GameLayerBase.h"
#include "update/Downloader.h"
#include "update/Newfiler.h"
#include "update/UpdatePlan.h"

namespace engine {
class LabelTTF;
class LayerColor;
}  // namespace engine

// The resource update run, shown over the loading scene: fetches the server's file list, compares
// it with the local one, downloads every new or changed file one after the other and records each
// in the local list as soon as it is in place, so an interrupted run resumes where it stopped.
// At the end it writes the server's version and opens the loading scene's resource gate.
//
// Files, all under C = <writable folder>/config/: "s_newfiles.txt" (the server's list, kept until
// the run completes), "newfiles.txt" (the local list), "Update.txt" (still to fetch), "delete.txt"
// (local entries the server no longer names; not deleted), and the downloaded files themselves.
// "version.txt" is never fetched; a name that is not a plain relative path is refused and skipped.
class DownloadLayer : public GameLayerBase, public Downloader::Listener {
public:
    enum class Phase { Idle, List, Files, Complete, Stopped };

    static constexpr const char* kServerList = "s_newfiles.txt";
    static constexpr const char* kLocalList = "newfiles.txt";
    static constexpr const char* kUpdateList = "Update.txt";
    static constexpr const char* kDeleteList = "delete.txt";
    static constexpr const char* kVersionFile = UpdatePlan::kVersionFile;

    static DownloadLayer* create() {
        return engine::createWith<DownloadLayer>([](DownloadLayer& layer) { return layer.init(); });
    }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Starts the run when an update is due or an interrupted one is waiting.
    void DownloadFiles();
    // One frame of the run.
    void Downloading(float dt);
    void OnProgress(Downloader* downloader, double downloadTotal, double downloadNow, double uploadTotal,
                    double uploadNow) override;

    Phase getPhase() const { return phase_; }
    int getFileNumber() const { return fileNumber_; }
    int getFileCount() const { return fileCount_; }
    const std::string& getProgressText() const { return progressText_; }
    float getBarScale() const { return barScale_; }
    // C, with a trailing '/'.
    static std::string configFolder();
    // Base of the update files (the protocol manager's update base unless set).
    void setUpdateBase(const std::string& url) { updateBase_ = url; }

private:
    void listStep();
    void fileStep();
    void complete();
    void stop(const char* why);
    std::string updateUrl(const std::string& relativeName) const;

    Phase phase_ = Phase::Idle;
    bool inFlight_ = false;
    int fileNumber_ = 0;
    int fileCount_ = 0;
    Newfiler serverList_;
    Newfiler localList_;
    Newfiler updateList_;
    std::vector<std::string> order_;
    std::string updateBase_;
    std::string progressText_;
    float barScale_ = 0.0f;
    engine::LabelTTF* label_ = nullptr;
    engine::LayerColor* bar_ = nullptr;
};
