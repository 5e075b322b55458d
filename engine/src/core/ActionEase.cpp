#include "engine/core/ActionEase.h"

#include <cmath>

#include "engine/core/CreateHelper.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) return false;
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target was never started or has already stopped, so it is not
    // stopped again.
    if (inner_->getTarget() != nullptr) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is passed as exactly 1, so the inner action lands on its final state. Before that
    // the eased value may leave the range 0 to 1, as the back curves do.
    inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kOvershoot = 1.70158f;

// The curves inside 0 < t < 1; easeCurveAt clamps the ends for all of them.
float rateIn(float t, float rate) {
    return std::pow(t, rate);
}
float rateOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}
float rateInOut(float t, float rate) {
    // Two mirrored halves meet at 0.5. With rate 2, t = 0.25 gives u = 0.5 and 0.125, while t =
    // 0.75 gives u = 1.5 and 1 - 0.125 = 0.875.
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(u, rate);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}
float exponentialIn(float t, float) {
    // Near t = 0 this tends to 2^-10, about 0.001, not 0, so the exact start comes from the clamp
    // in easeCurveAt.
    return std::pow(2.0f, 10.0f * (t - 1.0f));
}
float exponentialOut(float t, float) {
    return 1.0f - std::pow(2.0f, -10.0f * t);
}
float exponentialInOut(float t, float) {
    const float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
}
float sineIn(float t, float) {
    return 1.0f - std::cos(t * kHalfPi);
}
float sineOut(float t, float) {
    return std::sin(t * kHalfPi);
}
float sineInOut(float t, float) {
    return 0.5f * (1.0f - std::cos(t * kPi));
}
float backIn(float t, float) {
    constexpr float s = kOvershoot;
    // Negative at first, which pulls the motion back before it goes forward: t = 0.5 gives 0.25 *
    // (1.351 - 1.702), about -0.088.
    return t * t * ((s + 1.0f) * t - s);
}
float backOut(float t, float) {
    constexpr float s = kOvershoot;
    const float u = t - 1.0f;
    // Mirror image of backIn, overshooting the end before settling: t = 0.5 gives about 1.088.
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float backInOut(float t, float) {
    constexpr float s = kOvershoot * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
    u -= 2.0f;
    return (u * u * ((s + 1.0f) * u + s)) / 2.0f + 1.0f;
}

using CurveFunction = float (*)(float t, float rate);

// One row per EaseCurve, in its order.
constexpr CurveFunction kCurves[] = {
    rateIn, rateOut, rateInOut, exponentialIn, exponentialOut, exponentialInOut,
    sineIn, sineOut, sineInOut, backIn,        backOut,        backInOut,
};
// This checks the number of rows, not their order: swapping two rows still compiles but picks the
// wrong curve.
static_assert(sizeof kCurves / sizeof kCurves[0] == static_cast<int>(EaseCurve::BackInOut) + 1,
              "every EaseCurve needs its row");

}  // namespace

float easeCurveAt(EaseCurve curve, float t, float rate) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return kCurves[static_cast<int>(curve)](t, rate);
}

template <EaseCurve Curve>
CurveEase<Curve>* CurveEase<Curve>::create(ActionInterval* action) {
    if (action == nullptr) return nullptr;
    return createWith<CurveEase>([&](CurveEase& ease) { return ease.initWithAction(action); });
}

template <EaseCurve Curve>
CurveEase<Curve>* CurveEase<Curve>::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

template <EaseCurve Curve>
ActionEase* CurveEase<Curve>::reverse() const {
    ActionInterval* r = inner_->reverse();
    // The curve is swapped through reverseEaseCurve along with the motion, so the result can be a
    // different template instance; hence the ActionEase return type.
    return r ? CurveEase<reverseEaseCurve(Curve)>::create(r) : nullptr;
}

template <EaseCurve Curve>
RateEase<Curve>* RateEase<Curve>::create(ActionInterval* action, float rate) {
    if (action == nullptr) return nullptr;
    return createWith<RateEase>([&](RateEase& ease) { return ease.initWithAction(action, rate); });
}

template <EaseCurve Curve>
RateEase<Curve>* RateEase<Curve>::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

template <EaseCurve Curve>
ActionEase* RateEase<Curve>::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? RateEase<reverseEaseCurve(Curve)>::create(r, rate_) : nullptr;
}

// The template members are defined in this source file, so other sources can link only to the
// instances listed here. A new curve needs a line here as well as a row in kCurves.
template class CurveEase<EaseCurve::ExponentialIn>;
template class CurveEase<EaseCurve::ExponentialOut>;
template class CurveEase<EaseCurve::ExponentialInOut>;
template class CurveEase<EaseCurve::SineIn>;
template class CurveEase<EaseCurve::SineOut>;
template class CurveEase<EaseCurve::SineInOut>;
template class CurveEase<EaseCurve::BackIn>;
template class CurveEase<EaseCurve::BackOut>;
template class CurveEase<EaseCurve::BackInOut>;
template class RateEase<EaseCurve::In>;
template class RateEase<EaseCurve::Out>;
template class RateEase<EaseCurve::InOut>;

}  // namespace engine
