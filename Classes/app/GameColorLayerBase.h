#pragma once

#include "app/GameLayerRGBA.h"
#include "engine/core/Types.h"

// A GameLayerRGBA that fills its rectangle with its displayed colour and opacity (masks behind
// windows, dimmed screens).
class GameColorLayerBase : public GameLayerRGBA {
public:
    // Transparent black over the window size.
    static GameColorLayerBase* create();
    // `color` over the window size.
    static GameColorLayerBase* create(const engine::Color4B& color);
    static GameColorLayerBase* create(const engine::Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const engine::Color4B& color, float width, float height);
    virtual bool initWithColor(const engine::Color4B& color);
    virtual const engine::BlendFunc& getBlendFunc() const { return blendFunc_; }
    virtual void setBlendFunc(const engine::BlendFunc& blend) { blendFunc_ = blend; }
    // Recomputes the corner colours from the displayed colour and opacity.
    virtual void updateColor();

    void setContentSize(const engine::Size& size) override;
    void setColor(const engine::Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void draw() override;

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // Corner positions (bottom-left, bottom-right, top-left, top-right) in the layer's space.
    const engine::Vec2* getCorners() const { return corners_; }
    const engine::Color4F* getCornerColors() const { return cornerColors_; }

    GameColorLayerBase() = default;

private:
    engine::Vec2 corners_[4];
    engine::Color4F cornerColors_[4];
    engine::BlendFunc blendFunc_ = engine::BlendFunc::ALPHA_PREMULTIPLIED;
};
