#pragma once
// The SDL side of a Texture2D (private to the draw module).

#include <SDL.h>

#include <cstdint>

#include "engine/draw/Texture2D.h"

namespace engine {

struct Texture2D::Native {
    SDL_Texture* texture = nullptr;
    /// Generation of the SdlRenderer that owns `texture` (0: none).
    std::uint64_t rendererGeneration = 0;
    bool scaleModeApplied = false;
    ~Native();
};

/// True while the renderer of that generation is alive (its textures may be used and freed).
bool isRendererGenerationAlive(std::uint64_t generation);

}  // namespace engine
