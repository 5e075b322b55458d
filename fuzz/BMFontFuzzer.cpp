// AngelCode text fonts (.fnt): the configuration parser, then a label laid out and drawn with the
// font (its page pictures are "fuzz_0.png" and "fuzz_1.png" beside it when the input names them).

#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/draw/BMFontConfiguration.h"
#include "engine/draw/Image.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextureCache.h"

namespace {

// Set once at start-up; the font file of each input and the page pictures live in this folder.
std::filesystem::path& package() {
    static std::filesystem::path dir;
    return dir;
}

std::unique_ptr<engine::Renderer>& renderer() {
    static std::unique_ptr<engine::Renderer> r;
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    package() = fuzzsupport::scratchFolder("BMFontFuzzer");
    engine::FileUtils::getInstance()->setSearchPaths({package().string()});
    engine::FileUtils::getInstance()->setWritablePath((package() / "writable").string() + "/");
    engine::Director::getInstance()->setDesignResolutionSize(64, 32);
    renderer() = engine::Renderer::createOffscreen(64, 32, engine::RenderBackend::Software);
    // The pages are written once and serve all inputs: each is 32 by 32 with four bytes per pixel,
    // 4096 bytes of 0xFF.
    for (const char* page : {"fuzz_0.png", "fuzz_1.png"}) {
        engine::Image* image =
            engine::Image::createWithRawData(std::vector<std::uint8_t>(32 * 32 * 4, 0xFF), 32, 32);
        if (!image || !image->saveToFile((package() / page).string())) return 1;
    }
    fuzzsupport::drainPool();
    return renderer() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzsupport::text(data, size);
    engine::BMFontConfiguration* config = engine::BMFontConfiguration::createWithText(text, "fuzz.fnt");
    if (config) {
        // Mixes letters, a space, a line break and a three-byte UTF-8 character, so glyphs the
        // font lacks are likely to be asked for.
        std::string sample = "Ab 1\n\xE4\xB8\xAD|";
        // Any of these glyphs may be missing from the input, hence the null check before kerning
        // is queried.
        for (const auto* glyph : {config->glyph(65), config->glyph(32), config->glyph(0)})
            if (glyph) (void)config->kerning(glyph->id, 65);
        // The label loads its font by file name, so the text already parsed from memory must also
        // be on disk.
        fuzzsupport::writeFile(package() / "fuzz.fnt", data, size);
        // Every input uses the name "fuzz.fnt", so a configuration cached under it must be dropped
        // for the label to read the new file.
        engine::BMFontConfiguration::purgeCache();
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(sample, "fuzz.fnt", 20)) {
            renderer()->beginFrame();
            label->visit();
            // Changing both width and text after the first draw makes the second visit work on a
            // changed label.
            label->setWidth(0);
            label->setString("WW");
            label->visit();
            renderer()->endFrame();
        }
        engine::BMFontConfiguration::purgeCache();
        // Page textures are dropped as well, so the next input does not start with those of this
        // one.
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    // Runs for refused fonts too, so pooled objects do not pile up from one input to the next.
    fuzzsupport::drainPool();
    return 0;
}
