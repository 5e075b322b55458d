#pragma once

#include <functional>
#include <string>
#include <vector>

#include "effects/SoundManager.h"
#include "engine/core/Types.h"

namespace engine {
class CallFuncND;
class Node;
class Sprite;
}  // namespace engine

// Small helpers every window, box and widget of the toolkit shares.
class UiKit {
public:
    // Layout constants are design points divided by the director's content scale factor.
    static float points(float designPoints);
    // The size every layout is made in (the screen fitting's design size; the director's window
    // size before fitting has been set up, as in tests).
    static engine::Size designSize();

    // A sprite of `name`: a sprite-frame name from the loaded sheets, else a picture path. A
    // missing picture logs one line naming `who` and the picture and gives null.
    static engine::Sprite* sprite(const std::string& name, const char* who);

    // Sound effects of the toolkit (dialog pop and close, the common menu sound).
    static void playEffect(SoundEffectType soundEffect);

    // Shrinks `word` (keeping its proportions) when it is wider than its plate less `rim` design
    // points on the two sides together, so it stays on the plate instead of running past it.
    static void fitOnPlate(engine::Node* word, float plateWidth, float rim);

    // Runs a stored call-back action at once on `target`.
    static void runCallback(engine::CallFuncND* callback, engine::Node* target);

    // The back key is ignored while a window or box is opening; closing one frees it again. The
    // application controller owns the flag and installs the function that clears it.
    static void setBackKeyReleaser(std::function<void()> releaser);
    static void releaseBackKey();

    // Every text shown in `root`'s subtree (TTF and bitmap-font labels), top to bottom, left to
    // right, for the state dump.
    static std::vector<std::string> collectTexts(const engine::Node* root);
};
