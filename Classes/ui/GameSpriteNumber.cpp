#include "ui/GameSpriteNumber.h"

#include <cmath>
#include <cstdio>

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/TextureCache.h"

GameSpriteNumber* GameSpriteNumber::create(int number, const TextureInfo& info, engine::Texture2D* strip) {
    return engine::createWith<GameSpriteNumber>(
        [&](GameSpriteNumber& sprite) { return sprite.initWithNumber(number, info, strip); });
}

GameSpriteNumber* GameSpriteNumber::create(int number, const TextureInfo& info,
                                           const std::string& stripFile) {
    if (stripFile.empty()) return nullptr;
    engine::Texture2D* strip = engine::TextureCache::getInstance()->addImage(stripFile);
    if (strip == nullptr) {
        engine::log(engine::LogLevel::Warn, "GameSpriteNumber",
                    "number strip \"%s\" is missing from the package", stripFile.c_str());
        return nullptr;
    }
    return create(number, info, strip);
}

bool GameSpriteNumber::initWithNumber(int number, const TextureInfo& info, engine::Texture2D* strip) {
    if (strip == nullptr || !engine::Sprite::init()) return false;
    number_ = number;
    info_ = info;
    strip_ = strip;
    // Build is virtual and reads the fields set above, so it has to come last.
    return Build() == 1;
}

void GameSpriteNumber::drawGlyph(engine::Sprite& pen, const TextureInfo& info, int row, float x) {
    // Rows are spaced by height plus gap: with height 20 and gap 2, row 3 starts at y = 66.
    pen.setTextureRect(engine::Rect(0, row * (info.height + info.rowGap), info.width, info.height));
    pen.setPosition(x, 0);
    pen.visit();
}

int GameSpriteNumber::bake(float width, const std::string& digits, GlyphPlacer place) {
    // The target needs whole pixels, so a width of 52.5 gives a texture 53 wide, while the
    // sprite's rectangle below stays at 52.5.
    const int w = static_cast<int>(std::ceil(width));
    const int h = static_cast<int>(std::ceil(info_.height));
    engine::RefPtr<engine::RenderTexture> target =
        w > 0 && h > 0 ? engine::RenderTexture::create(w, h) : nullptr;
    engine::RefPtr<engine::Sprite> pen = engine::Sprite::createWithTexture(strip_.get());
    if (!target || !pen) return -1;
    // With this anchor, the positions given to the pen are the lower left corners of the glyphs.
    pen->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    target->beginWithClear(0, 0, 0, 0);
    place(*this, *pen, digits);
    target->end();
    setTexture(target->getTexture());
    setTextureRect(engine::Rect(0, 0, width, info_.height));
    // A render texture holds its rows upside down compared with a loaded picture, so the sprite
    // flips it back.
    setFlipY(true);
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return 1;
}

int GameSpriteNumber::Build() {
    if (!strip_) return -1;
    // The longest int, -2147483648, takes 11 characters and the terminator, so it fits.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", number_);
    const std::string text = digits;
    // One extra column holds the prefix glyph. For -25 the width is 4 glyphs: the prefix at column
    // 0, then rows 0, 5 and 8 at columns 1 to 3.
    return bake(info_.width * static_cast<float>(text.size() + 1), text,
                [](GameSpriteNumber& self, engine::Sprite& pen, const std::string& chars) {
                    // The placer is a plain function pointer and cannot capture, so the sprite
                    // comes in as self. The prefix row is found from prefixBaseY without rowGap,
                    // unlike the rows in drawGlyph.
                    const TextureInfo& info = self.info_;
                    pen.setTextureRect(engine::Rect(0, info.prefixBaseY + info.height * info.prefixRow,
                                                    info.width, info.height));
                    pen.setPosition(0, 0);
                    pen.visit();
                    for (std::size_t i = 0; i < chars.size(); ++i)
                        drawGlyph(pen, info, static_cast<unsigned char>(chars[i]) - 45,
                                  static_cast<float>(i + 1) * info.width);
                });
}
