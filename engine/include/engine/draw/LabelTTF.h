#pragma once
// Text drawn from a TrueType font (through SDL_ttf) into a texture that the label shows as a
// sprite. White glyphs, so the label's colour tints them.
//
// Dimensions of zero size the label to its text (one line per '\n'); with a width the text wraps
// at spaces (and between any two CJK characters) to fit; with a height the block is placed by
// the vertical alignment and lines that do not fit are cut. Sizes are in points: the font is
// rendered at fontSize x content scale factor pixels.

#include <string>

#include "engine/core/Types.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextAlignment.h"

namespace engine {

class LabelTTF : public Sprite {
public:
    static LabelTTF* create();
    /// Null (logged) when the font cannot be loaded.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO,
                        TextHAlignment hAlignment = TextHAlignment::CENTER,
                        TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

private:
    bool updateTexture();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::CENTER;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
};

}  // namespace engine
