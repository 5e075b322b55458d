#pragma once
// The demo's one screen: sprites from a sheet (turning, pulsing, mirrored, tinted), a walking
// frame animation, TTF and bitmap-font text, a nine-slice board, colour layers, radial and bar
// progress timers, a render texture that touches paint into, and ripples where touches land.

#include "engine/core/Layer.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"

class DemoLayer : public engine::Layer {
public:
    /// Null when the demo's sheet or fonts are not loaded.
    static DemoLayer* create();
    bool init() override;
    ~DemoLayer() override;

    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void buildBackground();
    void buildSpriteRow();
    void buildWalker();
    void buildBoard();
    void buildTimers();
    void buildPaintCanvas();
    void ripple(const engine::Vec2& at);
    void paint(const engine::Vec2& at);

    engine::ProgressTimer* radial_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::LabelBMFont* score_ = nullptr;
    engine::LabelTTF* touchInfo_ = nullptr;
    engine::RenderTexture* canvas_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::Node* fader_ = nullptr;
    unsigned frames_ = 0;
    engine::Vec2 canvasOrigin_;
    float time_ = 0;
    int touches_ = 0;
};
