#include "update/DownloadLayer.h"

#include <cstdio>
#include <filesystem>

#include "app/LoginGates.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/LayerColor.h"
#include "net/ClientNet.h"
#include "net/PHPNetMgr.h"
#include "net/PHPProtocolMgr.h"
#include "net/ResUpdateState.h"
#include "net/ResVersion.h"
#include "protocol/ServerProtocol.h"
#include "update/UpdatePlan.h"

namespace {

constexpr const char* kModule = "DownloadLayer";
constexpr const char* kStepKey = "Downloading";
constexpr float kBarWidth = 600.0f;
constexpr float kBarHeight = 12.0f;

}  // namespace

std::string DownloadLayer::configFolder() {
    return engine::FileUtils::getInstance()->getWritablePath() + "config/";
}

bool DownloadLayer::init() {
    if (!GameLayerBase::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    // The label and the bar may fail to be created; the run works without them, which is why later
    // uses test both pointers.
    label_ = engine::LabelTTF::create("", "DFPBuDingW12-GB", 20);
    if (label_) {
        label_->setPosition(engine::Vec2(win.width / 2, 90));
        addChild(label_, 2);
    }
    bar_ = engine::LayerColor::create(engine::Color4B(255, 184, 12, 255), kBarWidth, kBarHeight);
    if (bar_) {
        bar_->setPosition(engine::Vec2((win.width - kBarWidth) / 2, 60));
        bar_->setScaleX(0.0f);
        addChild(bar_, 1);
    }
    return true;
}

void DownloadLayer::onEnter() {
    GameLayerBase::onEnter();
    phase_ = Phase::List;
    inFlight_ = false;
    // The listener is set before the run starts, so progress reports from the first frame on reach
    // this layer.
    Downloader::getInstance()->setListener(this);
    DownloadFiles();
}

void DownloadLayer::onExit() {
    unschedule(kStepKey);
    // The downloader outlives this layer, so the pointer must not stay behind. The test leaves
    // alone a listener that another object has set meanwhile.
    if (Downloader::getInstance()->getListener() == this) Downloader::getInstance()->setListener(nullptr);
    GameLayerBase::onExit();
}

void DownloadLayer::DownloadFiles() {
    std::error_code error;
    // A server list left on disk marks an interrupted run, which resumes even if no new update has
    // been announced.
    if (!Downloader::HasUpdate() && !std::filesystem::exists(configFolder() + kServerList, error)) {
        engine::log(engine::LogLevel::Info, kModule, "no update due");
        complete();
        return;
    }
    // The flag is used up here; from now on the server list on disk is what makes a later start
    // resume.
    Downloader::SetHasUpdate(false);
    fileNumber_ = 0;
    fileCount_ = 0;
    schedule([this](float dt) { Downloading(dt); }, kStepKey);
}

void DownloadLayer::OnProgress(Downloader*, double downloadTotal, double downloadNow, double, double) {
    char text[64];
    std::snprintf(text, sizeof(text), "Downloading %d/%d", fileNumber_, fileCount_);
    progressText_ = text;
    if (label_) label_->setString(progressText_);
    // The total is 0 until the size is known, and the bar then stays empty instead of dividing by
    // zero. With 50 of 200 bytes the scale is 0.25.
    barScale_ = downloadTotal > 0 ? static_cast<float>(downloadNow / downloadTotal) : 0.0f;
    if (bar_) bar_->setScaleX(barScale_);
}

void DownloadLayer::Downloading(float) {
    Downloader* downloader = Downloader::getInstance();
    downloader->ReportProgress();
    if (inFlight_) {
        // Both flags are read under one lock, so they belong to the same job.
        if (!downloader->Lock()) return;
        const bool done = downloader->isDone();
        const bool success = downloader->isSuccess();
        // Clearing the flag takes the failed result, so it cannot be read again as a finished job.
        if (done && !success) downloader->setDone(false);
        downloader->Unlock();
        if (!done) return;
        if (!success) {
            stop("a transfer failed");
            return;
        }
    }
    // At most one step runs per frame. inFlight_ is still true when a transfer has just succeeded,
    // and that is how the steps tell a result to collect from a job to start.
    if (phase_ == Phase::List) {
        listStep();
    } else if (phase_ == Phase::Files) {
        fileStep();
    }
}

// Encodes each path segment by itself so that the slashes survive: "ui/a b.txt" is split into "ui"
// and "a b.txt", encoded and joined again by '/'. The base is put in front unchanged, so it must
// bring its own trailing slash.
std::string DownloadLayer::updateUrl(const std::string& relativeName) const {
    std::string url = updateBase_.empty() ? PHPProtocolMgr::getInstance()->getUpdateBase() : updateBase_;
    std::size_t start = 0;
    while (true) {
        const auto slash = relativeName.find('/', start);
        url += PHPNetMgr::urlEncode(relativeName.substr(start, slash - start));
        if (slash == std::string::npos) return url;
        url += '/';
        start = slash + 1;
    }
}

void DownloadLayer::listStep() {
    const std::string folder = configFolder();
    if (!inFlight_) {
        fileNumber_ = 1;
        fileCount_ = 1;
        if (!Downloader::getInstance()->GetFile(updateUrl(protocol::kUpdateFileList), folder + kServerList,
                                                kServerList)) {
            stop("the downloader could not start");
            return;
        }
        inFlight_ = true;
        return;
    }
    inFlight_ = false;
    serverList_.Load(folder + kServerList);
    if (!localList_.Load(folder + kLocalList)) {
        // The copy that shipped with the game (read through the package filter).
        const std::string shipped = std::string("config/") + kLocalList;
        auto* files = engine::FileUtils::getInstance();
        localList_.Clear();
        if (files->isFileExist(shipped)) localList_.LoadText(files->getStringFromFile(shipped));
    }
    Newfiler deleted;
    order_ = UpdatePlan::make(serverList_, localList_, updateList_, deleted);
    if (!updateList_.Save(folder + kUpdateList) || !deleted.Save(folder + kDeleteList)) {
        engine::log(engine::LogLevel::Warn, kModule, "cannot write the update lists in %s", folder.c_str());
    }
    fileCount_ = static_cast<int>(order_.size());
    fileNumber_ = order_.empty() ? 0 : 1;
    engine::log(engine::LogLevel::Info, kModule, "%d files to update", fileCount_);
    phase_ = Phase::Files;
    if (order_.empty()) complete();
}

void DownloadLayer::fileStep() {
    const std::string folder = configFolder();
    if (fileNumber_ < 1 || fileNumber_ > fileCount_) {
        complete();
        return;
    }
    const std::string& name = order_[static_cast<std::size_t>(fileNumber_ - 1)];
    if (!inFlight_) {
        const Newfiler::FileInfo* listed = serverList_.Find(name);
        if (!Downloader::getInstance()->GetFile(updateUrl(name), UpdatePlan::placeOf(folder, name), name,
                                                listed ? std::string(listed->md5) : std::string())) {
            stop("the downloader could not start");
            return;
        }
        inFlight_ = true;
        return;
    }
    inFlight_ = false;
    if (const Newfiler::FileInfo* info = serverList_.Find(name)) localList_.Update(*info);
    if (!localList_.Save(folder + kLocalList)) {
        engine::log(engine::LogLevel::Warn, kModule, "cannot save the local file list in %s", folder.c_str());
    }
    updateList_.Remove(name);
    updateList_.Save(folder + kUpdateList);
    ++fileNumber_;
    if (fileNumber_ > fileCount_) complete();
}

void DownloadLayer::complete() {
    unschedule(kStepKey);
    phase_ = Phase::Complete;
    LoginGates::get().resCheckDone = true;
    const std::string& version = ResUpdateState::getInstance()->serverResVersion;
    if (!version.empty()) SetLocalResVersion(version);
    const std::string folder = configFolder();
    std::error_code error;
    for (const char* name : {kServerList, kUpdateList, kDeleteList})
        std::filesystem::remove(folder + name, error);
    engine::log(engine::LogLevel::Info, kModule, "resources up to date");
}

void DownloadLayer::stop(const char* why) {
    unschedule(kStepKey);
    phase_ = Phase::Stopped;
    inFlight_ = false;
    // The lists stay as they are, so the next start resumes the run; this one goes on without it.
    LoginGates::get().resCheckDone = true;
    engine::log(
        engine::LogLevel::Warn, kModule,
        "update stopped (%s) at file %d of %d; the game starts with the files it has and resumes the update "
        "at the next start",
        why, fileNumber_, fileCount_);
}
