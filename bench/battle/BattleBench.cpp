// A crowded battle of scene 1, headless at 1024 x 768 on the packaged resources: 60 zombies walking
// (refilled as they leave or are caught; the newly born ones rise meanwhile), 300 bullets in flight (refilled
// as they burst or leave), the whole head-up display, a boss (kept on the field), a formation of five
// and an air strike in flight (relaunched when it ends) dropping its bombs.
//   BattleFrame         one frame of the real game, then the same frame the plain way, alternating
//                       every iteration (so each plain frame draws the frame the engine just drew):
//     engine            logic (actions, the battle's updates, kill odds) and drawing
//     plain             the frame's sprite quads, captured from the scene after the engine drew it,
//                       written straight into SDL_RenderGeometry calls, one per run of one texture
//                       (same renderer, same textures, same order), every texture sampled nearest
//     plain_filtered    the same, each run sampled as the engine samples it (linear unless every
//                       quad of the run maps texels onto pixels one to one), so both draw the same
//                       picture: turned and scaled sprites smooth, not jagged
//                       counters: *_ms (wall) and *_cpu_ms (every thread of the process: the
//                       software GL driver's rasterisers too), draw_over_plain (the engine's drawing
//                       against plain_filtered, CPU), logic_share, quads, draw_calls
//   HitTest             the battle's hit test alone: 300 bullets against 60 zombies, none touching
// Every frame ends by reading one pixel back, so the GPU's work is inside the measurement.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/FitScene.h"
#include "app/GameLayer.h"
#include "app/UITouchDispatcher.h"
#include "battle/BattleHooks.h"
#include "battle/BattleSpawner.h"
#include "battle/Bullet.h"
#include "battle/GameScene.h"
#include "battle/Weapon.h"
#include "client/PackageArt.h"
#include "data/GameSettingInfo.h"
#include "data/GameStringManager.h"
#include "data/Kest.h"
#include "draw/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture2D.h"
#include "engine/services/SimpleAudioEngine.h"
#include "progress/GameStorageManager.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieDeadProManager.h"

using namespace engine;

namespace {

constexpr int kZombies = 60;
constexpr int kBullets = 300;

struct Battle {
    std::unique_ptr<Renderer> renderer;
    RefPtr<Scene> scene;
    GameScene* battle = nullptr;
    int spawned = 0;
    int shots = 0;

    Battle() {
        setLogLevel(LogLevel::Error);
        engine::SimpleAudioEngine::setSilentMode(true);
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "zombies-bench-battle";
        std::filesystem::create_directories(data);
        FileUtils::getInstance()->setSearchPaths({ZOMBIES_RESOURCES_DIR});
        FileUtils::getInstance()->setWritablePath(data.string() + "/");
        Kest::installResourceFilter();
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(1024, 768);
        renderer = Renderer::createOffscreen(1024, 768);
        if (!renderer) return;
        director->setFrameRenderer(renderer.get());
        FitScene::instance()->setDesgin(1024, 768);
        FitScene::instance()->setFactor(1024, 768);
        UITouchDispatcher::getInstance()->init();
        PackageArt::loadAll();
        GameStringManager::getInstance()->init();
        GameSettingInfo::getInstance().load();
        GameStorageManager* storage = GameStorageManager::getInstance();
        storage->setSaveFolder(data.string() + "/");
        storage->getPlayerData() = PlayerDataNode();
        storage->setGlobalCurPlayerLevel(12);
        storage->setGlobalCurPlayerCoins(100000000);
        ZombieDeadProManager::getInstance()->init();
        BattleHooks::setFixedSeed(3);
        GameScene::registerBattleLayerFactory();
        scene = Scene::create();
        GameLayer* holder = GameLayer::create(1);
        if (holder == nullptr) return;
        scene->addChild(holder);
        director->runWithScene(scene.get());
        battle = dynamic_cast<GameScene*>(holder->getChildByTag(0));
        battle->getSpawner().spawnFormation(4);
        for (int i = 0; i < 240; ++i) step();  // 4 s: the first zombies have risen
    }

    int zombieNodes() const {
        int n = 0;
        for (Node* child : battle->getChildren()) n += dynamic_cast<Zombie*>(child) != nullptr;
        return n;
    }

    // Keeps the crowd: zombies born at the edges of the walking rows, bullets fired across the field.
    void refill() {
        const int walking = static_cast<int>(battle->getZombies().size());
        for (int n = zombieNodes(); walking < kZombies && n < kZombies + 4; ++n, ++spawned) {
            const bool left = spawned % 2 == 0;
            const float row = 150.0f + 40.0f * static_cast<float>(spawned % 9);
            battle->addZombieAt(1 + spawned % 11, Vec2(left ? 40.0f : 984.0f, row), left ? 1 : 0);
        }
        bool boss = false;
        for (const auto& zombie : battle->getZombies()) boss = boss || zombie->getBossFlag() > 1;
        if (!boss && zombieNodes() < kZombies + 5) battle->addZombieAt(21, Vec2(984.0f, 330.0f), 0);
        if (!battle->isAirStrikeRunning()) battle->playSpecialSkillDirect(1);
        Weapon* weapon = battle->getCurrentWeapon();
        while (weapon != nullptr && static_cast<int>(battle->getBullets().size()) < kBullets) {
            ++shots;
            weapon->rotateToPoint(Vec2(80.0f + static_cast<float>((shots * 97) % 860), 700.0f));
            weapon->CreateBullet(weapon->getPlantType(), 1, 0.0f, weapon->getBulletScale());
        }
    }

    void step() {
        refill();
        Director::getInstance()->mainLoop(Director::FIXED_STEP);
    }

    void sync() {
        if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer.get())) {
            Uint32 pixel = 0;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        }
    }
};

Battle& world() {
    static Battle b;
    return b;
}

// One captured quad: its texture and its four vertices in frame pixels.
struct Captured {
    Texture2D* texture;
    SDL_Vertex v[4];
    bool exact;  // one texel a pixel at whole pixels: nearest and linear sampling agree
};

void capture(Node* node, std::vector<Captured>& out) {
    if (!node->isVisible()) return;
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) capture(children[i], out);
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && sprite->getTexture() != nullptr) {
        const Quad q = sprite->localQuad();
        const AffineTransform& t = sprite->getWorldTransform();
        Quad world = q;
        for (Vertex* corner : {&world.bl, &world.br, &world.tl, &world.tr})
            corner->position = t.apply(corner->position);
        Captured c{sprite->getTexture(), {}, Renderer::current()->isPixelExact(world, *sprite->getTexture())};
        const Vertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
        for (int k = 0; k < 4; ++k) {
            const Vec2 at = t.apply(corners[k]->position);
            const Color4B& colour = sprite->getDisplayedOpacity() == 255
                                        ? Color4B(255, 255, 255, 255)
                                        : Color4B(255, 255, 255, sprite->getDisplayedOpacity());
            c.v[k] = {{at.x, 768.0f - at.y},
                      {colour.r, colour.g, colour.b, colour.a},
                      {corners[k]->texCoord.x, corners[k]->texCoord.y}};
        }
        out.push_back(c);
    }
    for (; i < children.size(); ++i) capture(children[i], out);
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The plain side: SDL copies of the engine's textures (made as they first show up) and the loop.
class PlainDrawer {
public:
    explicit PlainDrawer(SDL_Renderer* renderer) : r_(renderer) {}
    ~PlainDrawer() {
        for (auto& [texture, sdlTexture] : textures_) SDL_DestroyTexture(sdlTexture);
    }
    PlainDrawer(const PlainDrawer&) = delete;
    PlainDrawer& operator=(const PlainDrawer&) = delete;

    void prepare(const std::vector<Captured>& quads) {
        for (const Captured& c : quads) {
            if (textures_.count(c.texture)) continue;
            SDL_Texture* texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                     c.texture->getPixelsWide(), c.texture->getPixelsHigh());
            if (!c.texture->getPixels().empty())
                SDL_UpdateTexture(texture, nullptr, c.texture->getPixels().data(),
                                  c.texture->getPixelsWide() * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            textures_[c.texture] = texture;
        }
    }

    // Draws `quads`; answers the draw calls.
    int draw(const std::vector<Captured>& quads, bool filtered) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        int calls = 0;
        for (std::size_t i = 0; i < quads.size();) {
            std::size_t j = i;
            vertices_.clear();
            indices_.clear();
            bool exact = true;
            while (j < quads.size() && quads[j].texture == quads[i].texture) {
                exact = exact && quads[j].exact;
                const int base = static_cast<int>(vertices_.size());
                vertices_.insert(vertices_.end(), quads[j].v, quads[j].v + 4);
                for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
                ++j;
            }
            SDL_Texture* texture = textures_[quads[i].texture];
            const SDL_ScaleMode mode = filtered && quads[i].texture->isAntiAliased() && !exact
                                           ? SDL_ScaleModeLinear
                                           : SDL_ScaleModeNearest;
            SDL_ScaleMode current = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(texture, &current);
            if (current != mode) {
                SDL_RenderFlush(r_);  // the mode applies at once, also to draws SDL still queues
                SDL_SetTextureScaleMode(texture, mode);
            }
            SDL_RenderGeometry(r_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
            ++calls;
            i = j;
        }
        SDL_RenderFlush(r_);
        return calls;
    }

private:
    SDL_Renderer* r_;
    std::map<Texture2D*, SDL_Texture*> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Wall and CPU time of the parts of a frame, summed over the iterations.
struct PartTimes {
    double wall = 0, cpu = 0;
    template <class F>
    void add(F&& part) {
        const double w = wallMs(), c = cpuMs();
        part();
        wall += wallMs() - w;
        cpu += cpuMs() - c;
    }
};

void battleFrame(benchmark::State& state) {
    Battle& b = world();
    auto* sdl = b.renderer ? dynamic_cast<SdlRenderer*>(b.renderer.get()) : nullptr;
    if (sdl == nullptr || !b.battle) {
        state.SkipWithError("no SDL renderer or no battle (build the resources target)");
        return;
    }
    Director* director = Director::getInstance();
    PlainDrawer plain(sdl->sdl());
    PartTimes logic, draw, plainNearest, plainFiltered;
    std::vector<Captured> quads;
    int plainCalls = 0;
    for (auto _ : state) {
        logic.add([&] {
            b.refill();
            director->setFrameRenderer(nullptr);
            director->mainLoop(Director::FIXED_STEP);
            director->setFrameRenderer(b.renderer.get());
        });
        draw.add([&] {
            b.renderer->beginFrame();
            b.scene->visit();
            b.renderer->endFrame();
            b.sync();
        });
        state.PauseTiming();
        quads.clear();
        capture(b.scene.get(), quads);
        plain.prepare(quads);
        state.ResumeTiming();
        plainNearest.add([&] {
            plainCalls = plain.draw(quads, false);
            b.sync();
        });
        plainFiltered.add([&] {
            plain.draw(quads, true);
            b.sync();
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = (logic.wall + draw.wall) / n;
    state.counters["engine_cpu_ms"] = (logic.cpu + draw.cpu) / n;
    state.counters["engine_draw_cpu_ms"] = draw.cpu / n;
    state.counters["plain_ms"] = plainNearest.wall / n;
    state.counters["plain_cpu_ms"] = plainNearest.cpu / n;
    state.counters["plain_filtered_ms"] = plainFiltered.wall / n;
    state.counters["plain_filtered_cpu_ms"] = plainFiltered.cpu / n;
    state.counters["draw_over_plain"] = plainFiltered.cpu > 0 ? draw.cpu / plainFiltered.cpu : 0;
    state.counters["logic_share"] = logic.wall + draw.wall > 0 ? logic.wall / (logic.wall + draw.wall) : 0;
    state.counters["quads"] = static_cast<double>(quads.size());
    state.counters["draw_calls"] = b.renderer->getLastFrameStats().drawCalls;
    state.counters["plain_draw_calls"] = plainCalls;
    state.counters["zombies"] = static_cast<double>(b.battle->getZombies().size());
    state.counters["bullets"] = static_cast<double>(b.battle->getBullets().size());
    state.SetLabel(b.renderer->getBackendName());
}

void hitTest(benchmark::State& state) {
    Battle& b = world();
    if (!b.battle) {
        state.SkipWithError("no battle");
        return;
    }
    b.step();
    // Bullets parked where no zombie walks, so every bullet tests every zombie each time.
    for (const RefPtr<Bullet>& bullet : b.battle->getBullets())
        if (Sprite* picture = bullet->getSpriteBullet()) {
            picture->stopAllActions();
            picture->setPosition(
                Vec2(20.0f + static_cast<float>(reinterpret_cast<std::uintptr_t>(picture) % 900), 600.0f));
            picture->setVisible(true);
        }
    for (auto _ : state) b.battle->updateGame(Director::FIXED_STEP);
    state.counters["bullets"] = static_cast<double>(b.battle->getBullets().size());
    state.counters["zombies"] = static_cast<double>(b.battle->getZombies().size());
}

}  // namespace

BENCHMARK(battleFrame)->Name("BattleFrame")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(hitTest)->Name("HitTest")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
