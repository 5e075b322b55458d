#include "engine/services/SimpleAudioEngine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "MixerAudioBackend.h"
#include "SilentAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"

namespace engine {
namespace {

constexpr const char* kModule = "SimpleAudioEngine";
constexpr std::size_t kHistoryLength = 256;

// The process's one mode; threads with singleton scopes may each set it as they start.
std::atomic<SimpleAudioEngine::Mode> gMode{SimpleAudioEngine::Mode::Auto};

std::unique_ptr<SimpleAudioEngine>& sharedEngine() {
    static ScopedSlot<std::unique_ptr<SimpleAudioEngine>> slot;
    return slot.get();
}

bool silentByEnvironment() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    auto& engine = sharedEngine();
    if (!engine) {
        const Mode mode = gMode.load();
        const bool silent = mode == Mode::Silent || (mode == Mode::Auto && silentByEnvironment());
        engine.reset(new SimpleAudioEngine(silent));
    }
    return engine.get();
}

// Pointers from earlier getInstance() calls dangle after this; the next call builds a fresh engine
// with no handles or history carried over.
void SimpleAudioEngine::end() {
    sharedEngine().reset();
}

void SimpleAudioEngine::setMode(Mode mode) {
    gMode = mode;
}

SimpleAudioEngine::SimpleAudioEngine(bool silent) {
    if (!silent) backend_ = MixerAudioBackend::open();
    // Covers both a request for silence and a device that did not open, so the other methods can
    // use backend_ without a null check.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    // Records what was really chosen, so it is also true when opening the device failed.
    silent_ = dynamic_cast<SilentAudioBackend*>(backend_.get()) != nullptr;
}

SimpleAudioEngine::~SimpleAudioEngine() {
    stopAllEffects();
    stopBackgroundMusic(true);
}

std::string SimpleAudioEngine::resolve(const std::string& path) const {
    if (path.empty()) return path;
    // A name the lookup cannot find falls back to the path as given, and the backend then decides
    // whether it loads. Only an empty input gives an empty result, which is why callers test for
    // that.
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

void SimpleAudioEngine::logUnplayable(const std::string& path) {
    // Each path is reported once per engine, so an effect retried every frame does not flood the
    // log.
    if (std::find(reportedPaths_.begin(), reportedPaths_.end(), path) != reportedPaths_.end()) return;
    reportedPaths_.push_back(path);
    log(LogLevel::Warn, kModule, "cannot play \"%s\": the file is missing or not a sound SDL_mixer decodes",
        path.c_str());
}

// ---- background music ------------------------------------------------------------------------

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string full = resolve(path);
    if (full.empty() || !backend_->loadMusic(full)) {
        logUnplayable(path);
        return;
    }
    // Preloading the current track again keeps its playing and paused flags. For another path they
    // are reset, as they described the track being replaced.
    if (musicPath_ != path) {
        musicPlaying_ = false;
        musicPaused_ = false;
    }
    musicPath_ = path;
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    backend_->stopMusic();
    musicPlaying_ = false;
    musicPaused_ = false;
    const std::string full = resolve(path);
    if (full.empty() || !backend_->loadMusic(full)) {
        // Unloading and clearing the path together leave rewindBackgroundMusic() nothing to
        // restart after a failed load.
        backend_->unloadMusic();
        musicPath_.clear();
        logUnplayable(path);
        return;
    }
    musicPath_ = path;
    musicLoop_ = loop;
    backend_->setMusicVolume(musicVolume_);
    musicPlaying_ = backend_->playMusic(loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    backend_->stopMusic();
    musicPlaying_ = false;
    musicPaused_ = false;
    if (releaseData) {
        backend_->unloadMusic();
        musicPath_.clear();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (!musicPlaying_ || musicPaused_) return;
    backend_->pauseMusic();
    musicPaused_ = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    backend_->resumeMusic();
    musicPaused_ = false;
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    // The path outlives a stop without release, so rewinding can also start a stopped or merely
    // preloaded track. It starts playback again with the last loop setting instead of seeking.
    if (musicPath_.empty()) return;
    musicPaused_ = false;
    musicPlaying_ = backend_->playMusic(musicLoop_);
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return musicPlaying_ && !musicPaused_;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // Out-of-range values are pulled to the nearest limit, so 1.7 is stored as 1.0 and -0.2 as
    // 0.0.
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

// ---- effects -----------------------------------------------------------------------------------

void SimpleAudioEngine::pruneFinishedEffects() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (!backend_->isChannelPlaying(it->second.channel)) {
            // erase() returns the next entry; advancing the erased iterator would be undefined.
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned SimpleAudioEngine::playEffect(const std::string& path, bool loop) {
    const std::string full = resolve(path);
    const int channel = full.empty() ? -1 : backend_->playEffect(full, loop, effectsVolume_);
    if (channel < 0) {
        logUnplayable(path);
        return 0;
    }
    // A reused channel means the effect that had it is over.
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Without this, an old handle would still point at the channel and could stop or pause the
        // new sound.
        it = it->second.channel == channel ? effects_.erase(it) : std::next(it);
    }
    history_.push_back(path);
    // Keeps the newest 256 paths: the 257th push drops the oldest.
    if (history_.size() > kHistoryLength) history_.pop_front();
    const unsigned handle = nextHandle_++;
    // Zero is the failure result, so the counter skips it when it wraps.
    if (nextHandle_ == 0) nextHandle_ = 1;
    // An effect that is already over, such as a one-shot on the silent backend, still returns a
    // handle, but later calls treat that handle as unknown.
    if (backend_->isChannelPlaying(channel)) effects_[handle] = Effect{channel, path, loop, false};
    return handle;
}

void SimpleAudioEngine::stopEffect(unsigned handle) {
    auto it = effects_.find(handle);
    // Handles of finished or unknown effects are ignored.
    if (it == effects_.end()) return;
    backend_->stopChannel(it->second.channel);
    effects_.erase(it);
}

void SimpleAudioEngine::pauseEffect(unsigned handle) {
    auto it = effects_.find(handle);
    if (it == effects_.end() || it->second.paused) return;
    backend_->pauseChannel(it->second.channel);
    it->second.paused = true;
}

void SimpleAudioEngine::resumeEffect(unsigned handle) {
    auto it = effects_.find(handle);
    if (it == effects_.end() || !it->second.paused) return;
    backend_->resumeChannel(it->second.channel);
    it->second.paused = false;
}

void SimpleAudioEngine::stopAllEffects() {
    for (auto& [handle, effect] : effects_) backend_->stopChannel(effect.channel);
    effects_.clear();
}

void SimpleAudioEngine::pauseAllEffects() {
    pruneFinishedEffects();
    // pauseEffect() changes the entry but never erases it, so the loop's iterator stays valid.
    for (auto& [handle, effect] : effects_) pauseEffect(handle);
}

void SimpleAudioEngine::resumeAllEffects() {
    for (auto& [handle, effect] : effects_) resumeEffect(handle);
}

void SimpleAudioEngine::preloadEffect(const std::string& path) {
    const std::string full = resolve(path);
    if (full.empty() || !backend_->loadEffect(full)) logUnplayable(path);
}

void SimpleAudioEngine::unloadEffect(const std::string& path) {
    const std::string full = resolve(path);
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = it->second.path == path ? effects_.erase(it) : std::next(it);
    }
    backend_->unloadEffect(full);
}

// A paused effect reports false here although its handle stays active; isEffectPaused() tells the
// two cases apart.
bool SimpleAudioEngine::isEffectPlaying(unsigned handle) {
    pruneFinishedEffects();
    auto it = effects_.find(handle);
    return it != effects_.end() && !it->second.paused;
}

bool SimpleAudioEngine::isEffectPaused(unsigned handle) const {
    auto it = effects_.find(handle);
    return it != effects_.end() && it->second.paused;
}

std::vector<unsigned> SimpleAudioEngine::getActiveEffects() {
    pruneFinishedEffects();
    std::vector<unsigned> handles;
    for (const auto& [handle, effect] : effects_) handles.push_back(handle);
    return handles;
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
