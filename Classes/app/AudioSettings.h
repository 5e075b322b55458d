#pragma once

#include "app/SharedState.h"

// The player's volumes, 0.0 to 1.0, set in the settings window and applied by the sound manager's
// callers.
class AudioSettings : public SharedState<AudioSettings> {
public:
    void reset() { *this = AudioSettings(); }

    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
};
