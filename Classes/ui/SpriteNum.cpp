#include "ui/SpriteNum.h"

#include <cstdio>

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/TextureCache.h"
#include "ui/UiKit.h"

SpriteNum* SpriteNum::create(int number, float spacing, const TextureInfo& info, engine::Texture2D* strip) {
    return engine::createWith<SpriteNum>([&](SpriteNum& sprite) {
        sprite.spacing_ = spacing;
        return sprite.initWithNumber(number, info, strip);
    });
}

SpriteNum* SpriteNum::create(int number, float spacing, const TextureInfo& info,
                             const std::string& stripFile) {
    // An empty name gives null without a log entry; a strip that fails to load is logged.
    if (stripFile.empty()) return nullptr;
    engine::Texture2D* strip = engine::TextureCache::getInstance()->addImage(stripFile);
    if (strip == nullptr) {
        engine::log(engine::LogLevel::Warn, "SpriteNum", "number strip \"%s\" is missing from the package",
                    stripFile.c_str());
        return nullptr;
    }
    return create(number, spacing, info, strip);
}

SpriteNum* SpriteNum::defaultCreateA(int number, float spacing) {
    TextureInfo info;
    info.width = UiKit::points(33);
    info.height = UiKit::points(38);
    info.digitRowOffset = 3;
    return create(number, spacing, info, "UIElement/UINumber/JumpNumber.png");
}

SpriteNum* SpriteNum::createLightPurple(int number, float spacing) {
    TextureInfo info;
    info.width = UiKit::points(24);
    info.height = UiKit::points(32);
    info.digitRowOffset = 2;
    return create(number, spacing, info, "UIElement/UINumber/LightPurpleNumber.png");
}

int SpriteNum::Build() {
    if (!strip_) return -1;
    char digits[16];
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are
    // enough.
    std::snprintf(digits, sizeof digits, "%d", number_);
    const std::string text = digits;
    const float n = static_cast<float>(text.size());
    // Spacing counts between glyphs only. For 1205 with width 33 and spacing -3 the width is 132 -
    // 9 = 123, with glyphs at 0, 30, 60 and 90.
    return bake(info_.width * n + (n - 1) * spacing_, text,
                [](GameSpriteNumber& base, engine::Sprite& pen, const std::string& chars) {
                    // The lambda captures nothing and reaches the fields through base, so the cast
                    // needs bake to pass a SpriteNum. With digitRowOffset 3, '0' (code 48) is row
                    // 3 and '-' (code 45) is row 0.
                    auto& self = static_cast<SpriteNum&>(base);
                    for (std::size_t i = 0; i < chars.size(); ++i)
                        drawGlyph(pen, self.info_,
                                  static_cast<unsigned char>(chars[i]) + self.info_.digitRowOffset - 48,
                                  static_cast<float>(i) * (self.info_.width + self.spacing_));
                });
}
