#pragma once
// ControlSlider: a horizontal slider of three sprites: the track (background), the progress drawn
// over the track up to the value, and the thumb at the value. The value runs from the minimum to
// the maximum (the allowed range may be narrower); dragging anywhere on the track moves it. The
// value-changed callback hears every change, from the finger or from setValue.
//
// The slider's size is the track's, its anchor (0.5, 0.5). It takes touches as a swallowing
// targeted delegate at Menu's priority; setTouchEnabled(false) makes it a display only.

#include <functional>
#include <string>

#include "engine/core/Layer.h"

namespace engine {

class Sprite;

class ControlSlider : public Layer {
public:
    using ValueChangedCallback = std::function<void(ControlSlider* slider, float value)>;

    /// From picture files (through the texture cache); null (logged) when one fails to load.
    static ControlSlider* create(const std::string& backgroundFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    /// From sprites; null without all three.
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    virtual bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);

    float getValue() const { return value_; }
    /// Clamped to the allowed range.
    virtual void setValue(float value);
    float getMinimumValue() const { return minimumValue_; }
    float getMaximumValue() const { return maximumValue_; }
    /// Setting one end past the other moves the other end one unit beyond it.
    void setMinimumValue(float value);
    void setMaximumValue(float value);
    void setMinimumAllowedValue(float value);
    void setMaximumAllowedValue(float value);
    float getMinimumAllowedValue() const { return minimumAllowedValue_; }
    float getMaximumAllowedValue() const { return maximumAllowedValue_; }

    void setValueChangedCallback(ValueChangedCallback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    Sprite* getBackgroundSprite() const { return background_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getThumbSprite() const { return thumb_; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

protected:
    friend class CreateAccess;
    ControlSlider() = default;
    /// The value under a point of the slider's own space.
    float valueForLocation(const Vec2& location) const;
    /// True when the touch lies on the track or the thumb.
    bool isTouchInside(Touch* touch) const;
    void layout();

    Sprite* background_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Rect progressRect_;  // the progress sprite's full texture rectangle
    float value_ = 0.0f;
    float minimumValue_ = 0.0f;
    float maximumValue_ = 1.0f;
    float minimumAllowedValue_ = 0.0f;
    float maximumAllowedValue_ = 1.0f;
    bool enabled_ = true;
    bool tracking_ = false;
    ValueChangedCallback callback_;
};

}  // namespace engine
