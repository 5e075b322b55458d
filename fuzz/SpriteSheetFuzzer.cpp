// The sprite-sheet property lists (TexturePacker formats 0 to 3): the whole sheet is
// parsed against a small texture, then every frame it added is made into a sprite and drawn.

#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/Texture2D.h"

namespace {

// The renderer and a 64 by 64 texture are made once and reused, while the frames live in the
// shared SpriteFrameCache for one input only. A sheet that loads has its frames looked up under
// six fixed names and drawn between beginFrame and endFrame; a frame under another name is parsed
// but not drawn.
struct Drawing {
    std::unique_ptr<engine::Renderer> renderer;
    engine::RefPtr<engine::Texture2D> texture;
};

Drawing& drawing() {
    static Drawing d;
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    engine::Director::getInstance()->setDesignResolutionSize(32, 32);
    Drawing& d = drawing();
    d.renderer = engine::Renderer::createOffscreen(32, 32, engine::RenderBackend::Software);
    // Four bytes per pixel, so the buffer must hold 64 * 64 * 4 = 16384 bytes to match the size
    // passed with it.
    engine::RefPtr<engine::Image> image(
        engine::Image::createWithRawData(std::vector<std::uint8_t>(64 * 64 * 4, 0x7F), 64, 64));
    // A RefPtr holds the texture because the pool is cleared just below and again after each
    // input.
    d.texture = engine::RefPtr<engine::Texture2D>(engine::Texture2D::createWithImage(image.get()));
    fuzzsupport::drainPool();
    return d.renderer && d.texture ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const std::vector<unsigned char> bytes(data, data + size);
    if (cache->addSpriteFramesWithData(bytes, drawing().texture.get(), "fuzz.plist") && cache->size() > 0) {
        // Draw the frames the sheet added, a handful at most.
        engine::Renderer* renderer = drawing().renderer.get();
        renderer->beginFrame();
        int budget = 8;
        for (const char* name :
             {"plain.png", "trimmed.png", "turned.png", "t_body.png", "t_arm.png", "t_hand.png"}) {
            if (budget-- == 0) break;
            if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) {
                engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
                if (sprite) sprite->visit();
            }
        }
        renderer->endFrame();
    }
    // This runs after a refused sheet too, so frames left by one input can't be found by the next.
    cache->removeSpriteFrames();
    fuzzsupport::drainPool();
    return 0;
}
