#pragma once
// Shows part of a sprite by a percentage: radial (a sweep from twelve o'clock, clockwise, or
// counter-clockwise when reversed, about the midpoint) or bar (growing from the midpoint along
// the axes whose change rate is 1).

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    /// 0 to 100 (clamped).
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseProgress(bool reverse) { reverse_ = reverse; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    /// Radial: the centre of the sweep. Bar: where the bar grows from. In 0..1 of the sprite.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    /// Bar: (1, 0) grows horizontally, (0, 1) vertically, (1, 1) both.
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void draw() override;

private:
    void drawBar();
    void drawRadial();
    Vertex vertexAt(const Quad& quad, const Vec2& p, const Color4B& color) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.0f;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
};

}  // namespace engine
