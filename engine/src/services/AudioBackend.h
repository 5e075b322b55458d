#pragma once
// The device side of SimpleAudioEngine: SDL_mixer, or silence that remembers what it was asked.

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Loads (or reuses) the music of `fullPath`; false when it cannot be opened.
    virtual bool loadMusic(const std::string& fullPath) = 0;
    /// Plays the loaded music from the start; false when nothing is loaded.
    virtual bool playMusic(bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void unloadMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    /// Loads (or reuses) an effect; false when it cannot be opened.
    virtual bool loadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    /// Starts an effect; returns its channel, or -1.
    virtual int playEffect(const std::string& fullPath, bool loop, float volume) = 0;
    virtual bool isChannelPlaying(int channel) const = 0;
    virtual void stopChannel(int channel) = 0;
    virtual void pauseChannel(int channel) = 0;
    virtual void resumeChannel(int channel) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
