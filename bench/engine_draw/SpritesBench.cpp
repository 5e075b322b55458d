// 2,000 sprites from one sheet moving every frame, drawn offscreen at 1024 x 768:
//   Sprites/engine  the engine: sprites in a batch node, renderer begin/visit/end
//   Sprites/plain   the same quads written straight into one SDL_RenderGeometry call
// Both end the frame by reading one pixel back, so the GPU's work is inside the measurement.
// Counters: draw calls per frame (target: one per texture and blend mode).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "draw/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/Texture2D.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kFrameSize = 48;
constexpr int kFramesPerRow = 5;

struct World {
    std::unique_ptr<Renderer> renderer;
    RefPtr<Texture2D> sheet;
    std::vector<Vec2> positions, velocities;
    std::vector<int> frameOf;

    World() {
        Director::getInstance()->setDesignResolutionSize(1024, 768);
        renderer = Renderer::createOffscreen(1024, 768);
        // A 256 x 256 sheet of 25 frames, each a soft disc of its own colour.
        std::vector<std::uint8_t> pixels(256 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int fx = x % kFrameSize, fy = y % kFrameSize,
                          cell = (y / kFrameSize) * kFramesPerRow + x / kFrameSize;
                const float d = std::hypot(fx - 24.0f, fy - 24.0f) / 24.0f;
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 256 + x) * 4];
                p[0] = static_cast<std::uint8_t>(80 + cell * 7);
                p[1] = static_cast<std::uint8_t>(255 - cell * 9);
                p[2] = static_cast<std::uint8_t>(120 + cell * 5);
                p[3] = static_cast<std::uint8_t>(d < 1 ? 255 * (1 - d * d) : 0);
            }
        RefPtr<Image> image(Image::createWithRawData(std::move(pixels), 256, 256));
        sheet = Texture2D::createWithImage(image.get());
        for (int i = 0; i < kSprites; ++i) {
            positions.emplace_back(static_cast<float>((i * 37) % 1024), static_cast<float>((i * 53) % 768));
            velocities.emplace_back(static_cast<float>((i % 7) - 3) * 1.5f,
                                    static_cast<float>((i % 5) - 2) * 1.5f);
            frameOf.push_back(i % (kFramesPerRow * kFramesPerRow));
        }
    }

    void step() {
        for (int i = 0; i < kSprites; ++i) {
            Vec2& p = positions[i];
            p += velocities[i];
            if (p.x < 0 || p.x > 1024) velocities[i].x = -velocities[i].x;
            if (p.y < 0 || p.y > 768) velocities[i].y = -velocities[i].y;
        }
    }

    void sync() {
        auto* sdl = static_cast<SdlRenderer*>(renderer.get());
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

World& world() {
    static World w;
    return w;
}

void engineSprites(benchmark::State& state) {
    World& w = world();
    if (!w.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    RefPtr<SpriteBatchNode> batch(SpriteBatchNode::createWithTexture(w.sheet.get(), kSprites));
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        const int cell = w.frameOf[i];
        Sprite* s = Sprite::createWithTexture(
            w.sheet.get(),
            Rect(static_cast<float>((cell % kFramesPerRow) * kFrameSize),
                 static_cast<float>((cell / kFramesPerRow) * kFrameSize), kFrameSize, kFrameSize));
        batch->addChild(s);
        sprites.push_back(s);
    }
    for (auto _ : state) {
        w.step();
        for (int i = 0; i < kSprites; ++i) sprites[i]->setPosition(w.positions[i]);
        w.renderer->beginFrame();
        batch->visit();
        w.renderer->endFrame();
        w.sync();
    }
    state.counters["draw_calls"] = w.renderer->getLastFrameStats().drawCalls;
    state.SetLabel(w.renderer->getBackendName());
}

void plainSprites(benchmark::State& state) {
    World& w = world();
    if (!w.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    auto* sdl = static_cast<SdlRenderer*>(w.renderer.get());
    SDL_Renderer* r = sdl->sdl();
    SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_UpdateTexture(texture, nullptr, w.sheet->getPixels().data(), 256 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices(kSprites * 4);
    std::vector<int> indices;
    for (int i = 0; i < kSprites; ++i)
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(i * 4 + k);
    for (auto _ : state) {
        w.step();
        for (int i = 0; i < kSprites; ++i) {
            const int cell = w.frameOf[i];
            const float u0 = (cell % kFramesPerRow) * kFrameSize / 256.0f,
                        v0 = (cell / kFramesPerRow) * kFrameSize / 256.0f;
            const float u1 = u0 + kFrameSize / 256.0f, v1 = v0 + kFrameSize / 256.0f;
            const float x = w.positions[i].x - 24, y = 768 - w.positions[i].y - 24;
            const SDL_Color white{255, 255, 255, 255};
            SDL_Vertex* q = &vertices[static_cast<std::size_t>(i) * 4];
            q[0] = {{x, y + 48}, white, {u0, v1}};
            q[1] = {{x + 48, y + 48}, white, {u1, v1}};
            q[2] = {{x, y}, white, {u0, v0}};
            q[3] = {{x + 48, y}, white, {u1, v0}};
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(r);
        w.sync();
    }
    state.counters["draw_calls"] = 1;
    state.SetLabel(w.renderer->getBackendName());
    SDL_DestroyTexture(texture);
}

}  // namespace

BENCHMARK(engineSprites)->Name("Sprites/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(plainSprites)->Name("Sprites/plain")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
