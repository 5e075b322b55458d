#pragma once

#include <string>
#include <vector>

#include "ui/SolidMsgBox.h"

// A newcomer-guide box: a step's text on the solid board. With a button (string 36, "box.ok") it
// holds its parent still while it is open, if asked to, and its button saves the game and closes
// it; without one it only shows the words and lets every touch through, for a guide that points
// at something below it.
class FreshManGuideSolidMsgBox : public SolidMsgBox {
public:
    // The guide box's tag on the battle.
    static constexpr int kTag = 45;

    static FreshManGuideSolidMsgBox* create(engine::Node* text, bool withButton);
    bool initStepBox(engine::Node* text, bool withButton);

    // Hides the box and opens it `seconds` later through msgBoxAppearWithPause.
    void msgBoxAppearAfterTime(bool withMask, const engine::Vec2& position, float seconds);
    // Pauses the parent when the box was asked to (a battle under a step's box), then opens as
    // every box does; the parent runs again when the box has gone.
    void msgBoxAppearWithPause();
    void setPausesParent(bool pauses) { pausesParent_ = pauses; }

    void disappearCallBack() override;
    void onExit() override;

    std::string inspectClass() const override { return "FreshManGuideSolidMsgBox"; }
    std::vector<std::string> inspectTexts() const override;

protected:
    friend class engine::CreateAccess;
    FreshManGuideSolidMsgBox() = default;
    using SolidMsgBox::init;

    // The box's one button: the plate with string 36; its press saves and closes the box.
    engine::Node* makeOkButton();
    static engine::CallFuncND* okCallback();
    void resumeParent();

    std::string text_;
    std::string button_;

private:
    bool delayedMask_ = false;
    engine::Vec2 delayedPosition_;
    bool pausesParent_ = false;
    engine::Node* pausedParent_ = nullptr;  // weak: the box is its child
};
