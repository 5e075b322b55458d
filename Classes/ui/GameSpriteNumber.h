#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture2D.h"
#include "ui/TextureInfo.h"

// A whole number drawn with glyphs from a strip picture, baked into one sprite: the prefix glyph
// (row `prefixRow`), then the characters of "%d", the row of character c being c - 45 (so "-" is
// row 0 and "0".."9" rows 3..12). The jumping coin and crystal amounts of the battle.
class GameSpriteNumber : public engine::Sprite {
public:
    static GameSpriteNumber* create(int number, const TextureInfo& info, engine::Texture2D* strip);
    // The strip through the texture cache; null for an empty name or a missing picture.
    static GameSpriteNumber* create(int number, const TextureInfo& info, const std::string& stripFile);

    virtual bool initWithNumber(int number, const TextureInfo& info, engine::Texture2D* strip);
    // Bakes the number: 1, or -1 without a strip texture.
    virtual int Build();

    int getNumber() const { return number_; }
    engine::Texture2D* getNumberTexture() const { return strip_.get(); }
    const TextureInfo& getTextureInfo() const { return info_; }

protected:
    friend class engine::CreateAccess;
    GameSpriteNumber() = default;
    // Draws glyph rows into a target of `width` and takes its picture.
    using GlyphPlacer = void (*)(GameSpriteNumber&, engine::Sprite& pen, const std::string& digits);
    int bake(float width, const std::string& digits, GlyphPlacer place);
    static void drawGlyph(engine::Sprite& pen, const TextureInfo& info, int row, float x);

    int number_ = 0;
    TextureInfo info_;
    engine::RefPtr<engine::Texture2D> strip_;
};
