/*
 * Stands in for a sound device by keeping only the state that callers can ask about: the current
 * music path, the loaded effects and the looping channels.
 */
#pragma once

#include <set>
#include <string>

#include "AudioBackend.h"

namespace engine {

/// Plays nothing; files must still exist and be readable, so a missing file behaves as on a device.
class SilentAudioBackend : public AudioBackend {
public:
    bool loadMusic(const std::string& fullPath) override;
    // Succeeds whenever a track is loaded, since a path is stored only after its file was found
    // readable.
    bool playMusic(bool loop) override { return !musicPath_.empty(); }
    void stopMusic() override {}
    void unloadMusic() override { musicPath_.clear(); }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}

    bool loadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override { loaded_.erase(fullPath); }
    int playEffect(const std::string& fullPath, bool loop, float volume) override;
    // Without real playback there is no end to wait for, so a looping effect plays until
    // stopChannel() erases it.
    bool isChannelPlaying(int channel) const override { return looping_.count(channel) > 0; }
    void stopChannel(int channel) override { looping_.erase(channel); }
    void pauseChannel(int) override {}
    void resumeChannel(int) override {}
    void setEffectsVolume(float) override {}

private:
    static bool readable(const std::string& fullPath);

    std::string musicPath_;
    std::set<std::string> loaded_;
    std::set<int> looping_;
    int nextChannel_ = 0;
};

}  // namespace engine
