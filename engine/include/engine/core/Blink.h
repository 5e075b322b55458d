#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Blinks the target `times` times over the duration; restores its visibility when stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    bool initWithDuration(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
