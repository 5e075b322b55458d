#pragma once
// Plays an Animation on a Sprite: the frame shown at time t is the one whose delay units span it.
// Runs getDuration() x loops seconds; with restoreOriginalFrame the sprite gets back the frame it
// showed when the action started once the action stops.

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Animation.h"

namespace engine {

class Animate : public ActionInterval {
public:
    /// Null for a null or empty animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    /// The frames in the opposite order.
    Animate* reverse() const override;

private:
    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // end of each frame as a fraction of one loop
    RefPtr<SpriteFrame> originalFrame_;
    int lastFrame_ = -1;
    unsigned executedLoops_ = 0;
};

}  // namespace engine
