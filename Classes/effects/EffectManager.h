#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The battle's larger moments that the mini games use: the swipe-in entries of the lucky wheel
// and the scale game, the masks they leave behind and their closing, and the coin rain.
// Everything is built on the scene node it is given and removes itself. One process-wide
// instance. Main thread only.
class EffectManager : public engine::Ref {
public:
    static constexpr int kMaskZOrder = 19999;

    static EffectManager* getInstance();

    // Mask from the right, "Intoluckywheel.png" in to the centre and out to the left; then `open`
    // runs (it builds the wheel at z-order 20000).
    void PlayLuckywheelIntoEffect(engine::Node* scene, int zOrder, std::function<void()> open);
    // The wheel's mask slides out to the left in `seconds` and goes.
    void PlayLuckywheelMaskLayerCloseEffect(float seconds);

    // The same entry with "Intoscalegame.png" and a mask fading in over 0.6 s.
    void PlayScalegameIntoEffect(engine::Node* scene, int zOrder, std::function<void()> open);
    // Moves `layer` out to the left and hides it; the mask fades out after 0.5 s.
    void PlayScaleGameMaskLayerCloseEffect(float seconds, engine::Node* layer);

    // `coins` spinning coins fall across the screen over `totalSeconds`, each in `fallSeconds`,
    // and three coin piles rise at the bottom.
    void PlayCoinRainEffect(engine::Node* scene, int coins, float frameDelay, float fallSeconds,
                            float totalSeconds);

    // Drops the masks (a scene going away).
    void forgetMasks();

private:
    EffectManager() = default;
    engine::Sprite* createMask(engine::Node* scene);
    void playBanner(engine::Node* scene, int zOrder, const char* frame, float wait,
                    std::function<void()> open);

    engine::RefPtr<engine::Sprite> wheelMask_;
    engine::RefPtr<engine::Sprite> scaleMask_;
};
