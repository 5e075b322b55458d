#pragma once
// Text drawn with a bitmap font (.fnt + page pictures): one sprite child per character (tag =
// character index), so characters can be animated one by one. Colour and opacity cascade to
// the characters.
//
// Layout: lines start at the top (each lineHeight high); a character sits xoffset right of the
// pen and yoffset below the line's top; the pen moves by xadvance plus the kerning of the pair.
// With a width the text wraps at spaces (or between characters of a word longer than the
// width); lines are placed by the alignment inside max(width, longest line). The content size
// is that width by lines x lineHeight, in points.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/BMFontConfiguration.h"
#include "engine/draw/TextAlignment.h"

namespace engine {

class LabelBMFont : public Node {
public:
    static LabelBMFont* create();
    /// Null (logged) when the .fnt file or its page pictures cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Switches to another font; keeps the current one (logged) when it cannot be loaded.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    /// Wrapping width in points (0: no wrapping).
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    BMFontConfiguration* getConfiguration() const { return configuration_.get(); }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

private:
    void layout();

    std::string text_;
    std::string fntFile_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    RefPtr<BMFontConfiguration> configuration_;
};

}  // namespace engine
