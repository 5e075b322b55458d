#pragma once

#include <string>

#include "engine/draw/Sprite.h"

// One odometer digit: a 19 x 22 window onto the strip "UIElement/UINumber/RollingNumber.png", in
// which digit d starts 66 + 22 d points from the top. setNumber() makes the window scroll, 2 points
// every 0.01 s tick, up or down (wrapping round the strip) until it shows the new digit.
class RollNumber : public engine::Sprite {
public:
    static constexpr const char* kStripFile = "UIElement/UINumber/RollingNumber.png";
    static constexpr int kCellWidth = 19;
    static constexpr int kCellHeight = 22;
    static constexpr int kFirstDigitTop = 66;
    static constexpr int kLastDigitTop = 264;  // digit 9
    static constexpr int kWrapAbove = 285;     // scrolling up past this starts again at digit 0
    static constexpr int kWrapAtOrBelow = 65;  // scrolling down to this starts again at digit 9
    static constexpr int kStep = 2;
    static constexpr float kTickInterval = 0.01f;

    // A digit on the strip from the texture cache (blank when the strip cannot be loaded).
    static RollNumber* create();
    // A digit on `strip` (the texture of the batch it joins); null draws nothing.
    static RollNumber* createWithStrip(engine::Texture2D* strip);
    ~RollNumber() override;
    bool init() override;
    bool initWithStrip(engine::Texture2D* strip);

    // Heads for digit `digit`; `up`: the value grew. Starts the tick unless it runs.
    void setNumber(int digit, bool up);
    int getNumber() const { return number; }
    bool getUpDirection() const { return upDirection; }
    void setUpDirection(bool up) { upDirection = up; }
    // The scheduled tick: one scroll step per tick interval that `dt` covers (at least one);
    // stops the tick once the target shows. The tick keeps running while the node's own
    // schedules are paused, so a paused screen still comes to rest on whole digits.
    void updateNumber(float dt);

    int getScrollPosition() const { return position; }
    int getTargetPosition() const { return target; }
    bool isRolling() const { return scheduled; }

private:
    void showWindow(int top);
    void step();
    std::string tickKey() const;

    int number = 0;
    bool upDirection = true;
    int position = kFirstDigitTop;
    int target = 0;
    bool moved = false;
    bool scheduled = false;
    float owed = 0.0f;  // tick time not yet turned into steps
};
