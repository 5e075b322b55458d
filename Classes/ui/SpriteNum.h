#pragma once

#include "ui/GameSpriteNumber.h"

// A GameSpriteNumber without the prefix glyph and with a spacing (may be negative) between
// glyphs; the row of character c is c + digitRowOffset - 48.
class SpriteNum : public GameSpriteNumber {
public:
    static SpriteNum* create(int number, float spacing, const TextureInfo& info, engine::Texture2D* strip);
    static SpriteNum* create(int number, float spacing, const TextureInfo& info,
                             const std::string& stripFile);
    // The jump-number strip: 33 x 38 point glyphs, digits from row 3.
    static SpriteNum* defaultCreateA(int number, float spacing);
    // The light purple strip of the weapon multipliers: 24 x 32 point glyphs, "x" and "+" in rows
    // 0 and 1, the digits from row 2.
    static SpriteNum* createLightPurple(int number, float spacing);

    int Build() override;
    float getSpacing() const { return spacing_; }

protected:
    friend class engine::CreateAccess;
    SpriteNum() = default;
    float spacing_ = 0.0f;
};
