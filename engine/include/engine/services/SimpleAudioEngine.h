#pragma once
// SimpleAudioEngine: background music and sound effects by file path (Ogg Vorbis, or anything
// SDL_mixer decodes).
//
// Sound files are opened directly by path: they are stored plain in the package and never pass
// through the FileUtils read filter. Relative paths are resolved through the FileUtils search
// paths first. A file that is missing or does not decode plays nothing: playEffect returns 0 and
// the music stays silent, with one log line per path.
//
// Two backends: SDL_mixer on the default audio device, and a silent one used when no device can
// be opened, when SDL_AUDIODRIVER is "dummy", or after setSilentMode(true) before first use (the
// application's settings decide). The silent backend keeps all the state below, so
// headless runs and tests can ask what is playing. In it, effects that do not loop end at once
// (there is no sound to last), looping effects play until stopped, and music plays until stopped.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

class SimpleAudioEngine {
public:
    /// How the next instance picks its backend: Auto uses the device unless the environment asks
    /// for silence (see above), Silent never opens a device, Device always tries the device
    /// (even with SDL_AUDIODRIVER=dummy, which then plays into nothing).
    enum class Mode { Auto, Silent, Device };

    static SimpleAudioEngine* getInstance();
    /// Stops everything and closes the audio device; getInstance afterwards opens it again.
    static void end();
    /// Chooses the backend of the next instance made (call before first use, or after end()).
    static void setMode(Mode mode);
    /// setMode(Silent) or setMode(Auto).
    static void setSilentMode(bool silent) { setMode(silent ? Mode::Silent : Mode::Auto); }

    ~SimpleAudioEngine();
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    /// True when the silent backend is in use.
    bool isSilent() const { return silent_; }

    // ---- background music -------------------------------------------------------------------
    void preloadBackgroundMusic(const std::string& path);
    /// Starts `path` from the beginning, replacing the current music.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    /// Stops the music; it stays loaded (resume/rewind restart it) unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    /// True while music is playing and not paused.
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    /// The path of the loaded music ("" when none).
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    /// 0..1 (values outside are clamped).
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // ---- effects ----------------------------------------------------------------------------
    /// Plays `path` and returns its handle (never 0), or 0 when the file cannot be played.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned handle);
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    bool isEffectPlaying(unsigned handle);
    bool isEffectPaused(unsigned handle) const;
    /// Handles of the effects still playing or paused, oldest first.
    std::vector<unsigned> getActiveEffects();
    /// The paths of the last effects started (up to 256), oldest first.
    const std::deque<std::string>& getEffectHistory() const { return history_; }
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

private:
    struct Effect {
        int channel = -1;
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    explicit SimpleAudioEngine(bool silent);
    std::string resolve(const std::string& path) const;
    void pruneFinishedEffects();
    void logUnplayable(const std::string& path);

    std::unique_ptr<AudioBackend> backend_;
    bool silent_ = true;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextHandle_ = 1;
    std::map<unsigned, Effect> effects_;
    std::deque<std::string> history_;
    std::vector<std::string> reportedPaths_;
};

}  // namespace engine
