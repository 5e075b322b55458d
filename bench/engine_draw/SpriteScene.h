#pragma once
// The scene both sprite benchmarks draw: sprites from one sheet of 25 frames bouncing around a
// 1024 x 768 frame in whole-pixel steps, drawn by the engine (a batch node) and by a plain loop
// that writes the same quads by hand and submits them in one go, on SDL's accelerated renderer
// ("sdl") or the engine's own GLES2 renderer ("gles2").

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/Texture2D.h"

namespace spritebench {

using engine::Rect;
using engine::Vec2;

constexpr int kFrameSize = 48;
constexpr int kFramesPerRow = 5;
constexpr int kSheet = 256;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

inline double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sprites bouncing around the frame in whole-pixel steps.
struct Motion {
    std::vector<Vec2> positions, velocities;
    std::vector<int> frameOf;

    explicit Motion(int count) {
        for (int i = 0; i < count; ++i) {
            positions.emplace_back(static_cast<float>((i * 37) % kWidth),
                                   static_cast<float>((i * 53) % kHeight));
            velocities.emplace_back(static_cast<float>((i % 7) - 3), static_cast<float>((i % 5) - 2));
            frameOf.push_back(i % (kFramesPerRow * kFramesPerRow));
        }
    }
    void step() {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            Vec2& p = positions[i];
            p += velocities[i];
            if (p.x < 0 || p.x > kWidth) velocities[i].x = -velocities[i].x;
            if (p.y < 0 || p.y > kHeight) velocities[i].y = -velocities[i].y;
        }
    }
    Rect frameRect(int i) const {
        const int cell = frameOf[static_cast<std::size_t>(i)];
        return Rect(static_cast<float>((cell % kFramesPerRow) * kFrameSize),
                    static_cast<float>((cell / kFramesPerRow) * kFrameSize), kFrameSize, kFrameSize);
    }
};

// One backend: the engine's renderer plus the plain loop that draws the same quads on it.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool ready() const = 0;
    virtual engine::Renderer* renderer() const = 0;
    /// Draws the quads (world points, bl/br/tl/tr) of `motion` the plain way.
    virtual void plainFrame(const Motion& motion) = 0;
    /// Waits for the GPU by reading one pixel back.
    virtual void sync() = 0;
};

/// Writes sprite `i` of `motion` as four vertices of 5 floats (x, y, colour, u, v), bl/br/tl/tr.
void writeQuad(const Motion& motion, int i, float* out, bool pixelsTopDown);

/// The backend alive now: only one GL context at a time, so a new name replaces the old one.
/// Null when that backend cannot be created here.
Backend* backendNamed(const std::string& name);

// The engine's side: the sprites in a batch node.
class EngineSprites {
public:
    EngineSprites(Backend& backend, const Motion& motion);
    /// One engine frame; `moved` sets every sprite's position from `motion` first.
    void frame(const Motion& motion, bool moved = true);

private:
    Backend& backend_;
    engine::RefPtr<engine::Texture2D> sheet_;
    engine::RefPtr<engine::SpriteBatchNode> batch_;
    std::vector<engine::Sprite*> sprites_;
};

}  // namespace spritebench
