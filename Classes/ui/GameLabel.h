#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/draw/TextAlignment.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class RenderTexture;
}  // namespace engine

enum GameLabelType {
    GameLabel_BMFont = 0,  // bitmap-font label
    GameLabel_TTF = 1,     // TTF label, optionally outlined
};

// One label over the engine's bitmap-font and TTF labels. A TTF label can carry a dark outline,
// drawn once into a picture behind the text whenever the text's size changes. The label's anchor
// point is its inner label's: the text sits with that point at the label's position.
class GameLabel : public engine::Node {
public:
    static GameLabel* create(const std::string& text, int type, const std::string& font, float fontSize,
                             const engine::Size& dimensions = engine::Size::ZERO,
                             engine::TextHAlignment hAlignment = engine::TextHAlignment::CENTER,
                             engine::TextVAlignment vAlignment = engine::TextVAlignment::CENTER,
                             float outlineWidth = 0.0f, float unused = 0.0f);
    virtual bool init(const std::string& text, int type, const std::string& font, float fontSize,
                      const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                      engine::TextVAlignment vAlignment, float outlineWidth);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override { return color_; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return opacity_; }
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void setFontName(const std::string& font);
    std::string getFontName() const;
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const engine::Size& dimensions);
    const engine::Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(engine::TextHAlignment alignment);
    engine::TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(engine::TextVAlignment alignment);
    engine::TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setAnchorPoint(const engine::Vec2& anchor) override;
    const engine::Vec2& getTextAnchorPoint() const;

    engine::LabelBMFont* BMFpointer() const;
    engine::LabelTTF* TTFpointer() const;
    int getType() const { return type_; }
    float getOutlineWidth() const { return outlineWidth_; }
    engine::RenderTexture* getOutline() const { return outline_; }

    // Takes over the inner label's size and redraws the outline.
    void updateContent();

protected:
    friend class engine::CreateAccess;
    GameLabel() = default;
    void drawOutline();

    engine::Node* label_ = nullptr;
    int type_ = GameLabel_TTF;
    engine::Size dimensions_;
    float fontSize_ = 0.0f;
    engine::Color3B color_ = engine::Color3B::WHITE;
    std::uint8_t opacity_ = 255;
    bool opacityModifyRGB_ = false;
    engine::RenderTexture* outline_ = nullptr;
    float outlineWidth_ = 0.0f;
    engine::TextHAlignment hAlignment_ = engine::TextHAlignment::CENTER;
    engine::TextVAlignment vAlignment_ = engine::TextVAlignment::CENTER;
};
