#pragma once
// A frame animation: sprite frames, each shown for a number of delay units of `delayPerUnit`
// seconds, played `loops` times by the Animate action.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/SpriteFrame.h"

namespace engine {

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float units) { delayUnits_ = units; }

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_ = 1.0f;
};

class Animation : public Ref {
public:
    static Animation* create();
    /// One unit per frame, `delay` seconds each.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.0f,
                                             unsigned loops = 1);
    /// Frames named by `nameFormat` (printf with one integer, e.g. "walk_%02d.png") for the
    /// numbers first .. first + count - 1, from the sprite-frame cache, `delay` seconds each. Null,
    /// with a log line naming the first missing frame, when any frame is unknown.
    static Animation* createWithFrameNameFormat(const std::string& nameFormat, int first, int count,
                                                float delay, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    /// Adds the whole picture `file` (through the texture cache) as a frame.
    bool addSpriteFrameWithFileName(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getTotalDelayUnits() const;
    /// One loop's length in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    /// Whether Animate puts the sprite's original frame back when it stops.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    Animation* clone() const;

private:
    std::vector<RefPtr<AnimationFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
