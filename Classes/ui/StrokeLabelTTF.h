#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/TextAlignment.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// A TTF text baked together with a coloured outline into one sprite. The text is redrawn only when
// it, its colour or its anchor changes. The anchor point places the picture on the widget's
// position (default its centre).
class StrokeLabelTTF : public engine::Node {
public:
    static StrokeLabelTTF* create(const std::string& text, const std::string& font, float fontSize,
                                  float outlineWidth = 2.0f,
                                  const engine::Color3B& outlineColor = engine::Color3B::BLACK,
                                  engine::TextHAlignment hAlignment = engine::TextHAlignment::CENTER,
                                  engine::TextVAlignment vAlignment = engine::TextVAlignment::CENTER);
    virtual bool initWithString(const std::string& text, const std::string& font, float fontSize,
                                float outlineWidth, const engine::Color3B& outlineColor,
                                engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);
    ~StrokeLabelTTF() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setColor(const engine::Color3B& color) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    const engine::Vec2& getStrokeAnchorPoint() const { return anchor_; }
    void updateStroke();

    engine::Sprite* getResultSprite() const { return result_; }
    // How many times the picture was baked (tests).
    int getBuildCount() const { return builds_; }

protected:
    friend class engine::CreateAccess;
    StrokeLabelTTF() = default;

    float outlineWidth_ = 2.0f;
    engine::Color3B outlineColor_ = engine::Color3B::BLACK;
    engine::Sprite* result_ = nullptr;
    engine::RefPtr<engine::LabelTTF> label_;
    engine::Vec2 anchor_ = engine::Vec2::ANCHOR_MIDDLE;
    int builds_ = 0;
};
