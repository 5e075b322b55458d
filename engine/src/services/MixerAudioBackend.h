/*
 * Holds the state for playing sound through SDL_mixer: at most one music track and a set of
 * decoded effects looked up by full path.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "AudioBackend.h"

// Declared here so that code including this header does not need SDL_mixer's own.
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// SDL_mixer on the default output device.
class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the device; null (with a log line) when there is none.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    bool loadMusic(const std::string& fullPath) override;
    bool playMusic(bool loop) override;
    void stopMusic() override;
    void unloadMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    bool loadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    int playEffect(const std::string& fullPath, bool loop, float volume) override;
    bool isChannelPlaying(int channel) const override;
    void stopChannel(int channel) override;
    void pauseChannel(int channel) override;
    void resumeChannel(int channel) override;
    void setEffectsVolume(float volume) override;

private:
    // Private, so outside code can only get an object through open().
    MixerAudioBackend() = default;

    // Raw handle, null until a track is loaded; the pointer itself frees nothing.
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    // Erasing an entry drops only the pointer, so a chunk must be freed separately.
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
