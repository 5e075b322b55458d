#pragma once

#include "engine/core/Node.h"
#include "engine/core/Types.h"

namespace engine {
class Sprite;
}

// A bar of two sprites: the track, and the fill cropped from the left to the value's share of the
// track's width. Anchored at its centre.
class ProgressBarControl : public engine::Node {
public:
    static ProgressBarControl* createWithSprites(engine::Sprite* background, engine::Sprite* fill);
    virtual bool initWithNodes(engine::Sprite* background, engine::Sprite* fill);

    // value = min(v, maximum); below the minimum the bar is empty.
    void setValue(float value);
    void setMinValue(float minimum);
    void setMaxValue(float maximum);
    float getValue() const { return value_; }
    float getMinValue() const { return minimum_; }
    float getMaxValue() const { return maximum_; }
    // Share of the range in 0..1.
    float getPercent() const;
    void updateProgress();

    void setBackgroundSprite(engine::Sprite* background);
    void setProgressSprite(engine::Sprite* fill);
    engine::Sprite* getBackgroundSprite() const { return background_; }
    engine::Sprite* getProgressSprite() const { return fill_; }

protected:
    friend class engine::CreateAccess;
    ProgressBarControl() = default;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* fill_ = nullptr;
    engine::Rect fillRect_;  // the fill's whole picture
    float value_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
};
