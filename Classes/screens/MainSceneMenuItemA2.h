#pragma once

#include "screens/MainSceneMenuItemA.h"

// The small buttons' press effect: they rest half transparent (opacity 127); pressed they are
// opaque, 1.2 and turned to -15 degrees; on release they turn back, shrink to 1 and fade back to
// 127 together over 0.5 s.
class MainSceneMenuItemA2 : public MainSceneMenuItemA {
public:
    static constexpr std::uint8_t kRestingOpacity = 127;

    static MainSceneMenuItemA2* create(engine::Node* normal, engine::Node* selected, Callback callback);

protected:
    friend class MainSceneMenuItemA;
    friend class engine::CreateAccess;
    MainSceneMenuItemA2() = default;
    void showPressed() override;
    engine::FiniteTimeAction* releaseAction() override;
};
