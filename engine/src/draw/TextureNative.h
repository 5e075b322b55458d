#pragma once
// The backend side of a Texture2D (private to the draw module): what the SDL renderer and the
// OpenGL ES 2 renderer uploaded of it.

#include <SDL.h>

#include <cstdint>

#include "engine/draw/Texture2D.h"

namespace engine {

struct Texture2D::Native {
    SDL_Texture* texture = nullptr;
    /// Generation of the SdlRenderer that owns `texture` (0: none).
    std::uint64_t rendererGeneration = 0;
    bool scaleModeApplied = false;
    /// The scale mode last set on `texture` (linear or nearest).
    bool linearApplied = true;

    /// The GL texture (and, for render targets, its framebuffer) in the context of generation
    /// `glGeneration`; names of a lost context are stale and never deleted.
    unsigned glTexture = 0;
    unsigned glFramebuffer = 0;
    std::uint64_t glGeneration = 0;
    /// The filter last set on `glTexture` (linear or nearest).
    bool glLinear = true;

    /// The renderers' frame number (Renderer::frameNumber) of the last draw with this texture, or
    /// of its creation: what the idle-texture sweep compares.
    std::uint64_t lastUsedFrame = 0;

    ~Native();
};

/// Renderer generations: every renderer (and every GL context a GL renderer draws into) has its
/// own number while it lives, so textures know whether what they uploaded still exists.
std::uint64_t registerRendererGeneration();
void retireRendererGeneration(std::uint64_t generation);
/// True while the renderer of that generation is alive (its textures may be used and freed).
bool isRendererGenerationAlive(std::uint64_t generation);
/// Frees the GL names of a texture (the context of their generation is current).
void deleteGlTexture(Texture2D::Native& native);

}  // namespace engine
