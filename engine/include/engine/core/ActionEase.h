#pragma once
// The eases: an inner interval action run over the same duration with its progress reshaped by a
// curve. Every curve and its reverse stand in one table (ActionEase.cpp); each ease class below is
// one row of it, so adding an ease is one table row plus one alias.

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Base of the eases: runs an inner interval action over the same duration with its progress
/// reshaped by ease(t). Every ease maps 0 to 0 and 1 to 1.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    /// The reshaped progress for `t` in 0..1.
    virtual float ease(float t) const = 0;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<ActionInterval> inner_;
};

/// Base of the eases with a rate (EaseIn, EaseOut, EaseInOut).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    float rate_ = 2.0f;
};

/// The curves of the eases, one per ease class.
enum class EaseCurve {
    In,                // t^rate: starts slow
    Out,               // t^(1/rate): ends slow
    InOut,             // rate curve in, then out
    ExponentialIn,     // 2^(10 (t - 1))
    ExponentialOut,    // 1 - 2^(-10 t)
    ExponentialInOut,  // exponential in, then out
    SineIn,            // 1 - cos(t pi / 2)
    SineOut,           // sin(t pi / 2)
    SineInOut,         // (1 - cos(t pi)) / 2
    BackIn,            // pulls back first (overshoot 1.70158)
    BackOut,           // overshoots the end, then settles
    BackInOut,         // back in, then back out (overshoot 1.70158 x 1.525)
};

/// The curve at `t`, clamped to 0 at or below 0 and to 1 at or above 1. `rate` is used by the
/// rate curves only.
float easeCurveAt(EaseCurve curve, float t, float rate);

/// The curve that plays `curve` backwards (In <-> Out; the in-out curves are their own reverse).
constexpr EaseCurve reverseEaseCurve(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::In:
            return EaseCurve::Out;
        case EaseCurve::Out:
            return EaseCurve::In;
        case EaseCurve::ExponentialIn:
            return EaseCurve::ExponentialOut;
        case EaseCurve::ExponentialOut:
            return EaseCurve::ExponentialIn;
        case EaseCurve::SineIn:
            return EaseCurve::SineOut;
        case EaseCurve::SineOut:
            return EaseCurve::SineIn;
        case EaseCurve::BackIn:
            return EaseCurve::BackOut;
        case EaseCurve::BackOut:
            return EaseCurve::BackIn;
        default:
            return curve;
    }
}

/// An ease with a fixed curve.
template <EaseCurve Curve>
class CurveEase : public ActionEase {
public:
    static CurveEase* create(ActionInterval* action);
    float ease(float t) const override { return easeCurveAt(Curve, t, 0.0f); }
    CurveEase* clone() const override;
    ActionEase* reverse() const override;
};

/// An ease whose curve takes a rate.
template <EaseCurve Curve>
class RateEase : public EaseRateAction {
public:
    static RateEase* create(ActionInterval* action, float rate);
    float ease(float t) const override { return easeCurveAt(Curve, t, rate_); }
    RateEase* clone() const override;
    ActionEase* reverse() const override;
};

// The twelve eases (instantiated in ActionEase.cpp).
extern template class CurveEase<EaseCurve::ExponentialIn>;
extern template class CurveEase<EaseCurve::ExponentialOut>;
extern template class CurveEase<EaseCurve::ExponentialInOut>;
extern template class CurveEase<EaseCurve::SineIn>;
extern template class CurveEase<EaseCurve::SineOut>;
extern template class CurveEase<EaseCurve::SineInOut>;
extern template class CurveEase<EaseCurve::BackIn>;
extern template class CurveEase<EaseCurve::BackOut>;
extern template class CurveEase<EaseCurve::BackInOut>;
extern template class RateEase<EaseCurve::In>;
extern template class RateEase<EaseCurve::Out>;
extern template class RateEase<EaseCurve::InOut>;

using EaseIn = RateEase<EaseCurve::In>;
using EaseOut = RateEase<EaseCurve::Out>;
using EaseInOut = RateEase<EaseCurve::InOut>;
using EaseExponentialIn = CurveEase<EaseCurve::ExponentialIn>;
using EaseExponentialOut = CurveEase<EaseCurve::ExponentialOut>;
using EaseExponentialInOut = CurveEase<EaseCurve::ExponentialInOut>;
using EaseSineIn = CurveEase<EaseCurve::SineIn>;
using EaseSineOut = CurveEase<EaseCurve::SineOut>;
using EaseSineInOut = CurveEase<EaseCurve::SineInOut>;
using EaseBackIn = CurveEase<EaseCurve::BackIn>;
using EaseBackOut = CurveEase<EaseCurve::BackOut>;
using EaseBackInOut = CurveEase<EaseCurve::BackInOut>;

}  // namespace engine
