/*
 * Plays music and effects through SDL_mixer, holding one music track at a time and a cache of
 * effects keyed by path. open() starts the audio subsystem, the codec and the device in that order
 * and returns null if there is no usable device; the destructor stops all sound before it frees
 * the samples and closes these again.
 */
#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kModule = "SimpleAudioEngine";
constexpr int kChannels = 32;

int mixerVolume(float volume) {
    // Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 becomes 64. The value is not clamped here.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogLevel::Warn, kModule, "no audio device (%s): playing silently", SDL_GetError());
        return nullptr;
    }
    // Missing Ogg support is only a warning, since other formats can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log(LogLevel::Warn, kModule, "SDL_mixer has no Ogg Vorbis support (%s): Ogg sounds will not play",
            Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(LogLevel::Warn, kModule, "cannot open the audio device (%s): playing silently", Mix_GetError());
        // Undoes the steps that had succeeded, as no object exists whose destructor could do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::loadMusic(const std::string& fullPath) {
    if (music_ && musicPath_ == fullPath) return true;
    // The old track goes before the new one is opened, so after a failed load no music is loaded.
    unloadMusic();
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) return false;
    musicPath_ = fullPath;
    return true;
}

bool MixerAudioBackend::playMusic(bool loop) {
    // For music, -1 repeats forever and 1 plays once.
    return music_ && Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void MixerAudioBackend::unloadMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

bool MixerAudioBackend::loadEffect(const std::string& fullPath) {
    if (chunks_.count(fullPath)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) return false;
    chunks_[fullPath] = chunk;
    return true;
}

void MixerAudioBackend::unloadEffect(const std::string& fullPath) {
    auto it = chunks_.find(fullPath);
    if (it == chunks_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel) {
        // Looks at the channels one by one, so other effects keep playing.
        if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

int MixerAudioBackend::playEffect(const std::string& fullPath, bool loop, float volume) {
    // Loads on demand; preloading with loadEffect() only avoids the delay at the first play.
    if (!loadEffect(fullPath)) return -1;
    // Channel -1 means the first free one; with all 32 busy the result is -1. Unlike music, the
    // last argument counts extra repeats, so 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunks_[fullPath], loop ? -1 : 0);
    // Set after starting, because the channel is not known earlier.
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
    return channel;
}

bool MixerAudioBackend::isChannelPlaying(int channel) const {
    return Mix_Playing(channel) != 0;
}

void MixerAudioBackend::stopChannel(int channel) {
    Mix_HaltChannel(channel);
}

void MixerAudioBackend::pauseChannel(int channel) {
    Mix_Pause(channel);
}

void MixerAudioBackend::resumeChannel(int channel) {
    Mix_Resume(channel);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    // Channel -1 addresses all channels, so this replaces volumes set by playEffect().
    Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace engine
