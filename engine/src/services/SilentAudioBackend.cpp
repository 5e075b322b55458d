/*
 * Does the file checks and channel numbering that let the engine run without sound output.
 */
#include "SilentAudioBackend.h"

#include <fstream>

namespace engine {

bool SilentAudioBackend::readable(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    // The peek is what refuses an empty file, which opens without an error.
    return in.good() && in.peek() != std::ifstream::traits_type::eof();
}

bool SilentAudioBackend::loadMusic(const std::string& fullPath) {
    // A failed load leaves the earlier musicPath_ in place.
    if (!readable(fullPath)) return false;
    musicPath_ = fullPath;
    return true;
}

bool SilentAudioBackend::loadEffect(const std::string& fullPath) {
    if (loaded_.count(fullPath)) return true;
    if (!readable(fullPath)) return false;
    loaded_.insert(fullPath);
    return true;
}

int SilentAudioBackend::playEffect(const std::string& fullPath, bool loop, float) {
    if (!loadEffect(fullPath)) return -1;
    const int channel = nextChannel_++;
    if (nextChannel_ < 0) nextChannel_ = 0;
    // One-shot effects are not recorded, so they count as finished at once.
    if (loop) looping_.insert(channel);
    return channel;
}

}  // namespace engine
