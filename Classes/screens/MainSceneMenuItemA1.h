#pragma once

#include "screens/MainSceneMenuItemA.h"

// The free-coins button's press effect: 1.1 and turned to -15 degrees while pressed; on release it
// turns back to 0 and shrinks to 1 together over 0.5 s.
class MainSceneMenuItemA1 : public MainSceneMenuItemA {
public:
    static MainSceneMenuItemA1* create(engine::Node* normal, engine::Node* selected, Callback callback);

protected:
    friend class MainSceneMenuItemA;
    friend class engine::CreateAccess;
    MainSceneMenuItemA1() = default;
    void showPressed() override;
    engine::FiniteTimeAction* releaseAction() override;
};
