#pragma once

#include <string>
#include <vector>

#include "ui/SolidMsgBox.h"

// The introduction box of a mini game: the step's text over the game's banner picture, the
// prompt title behind it and one button ("box.ok", string 36) that closes it.
class FreshManGuideSpecialBoxForSmallGame : public SolidMsgBox {
public:
    static constexpr int kTag = 98754;

    static FreshManGuideSpecialBoxForSmallGame* create(const std::string& text, const char* pictureFrame,
                                                       float pictureScale, float pictureHeight);
    bool initGuideBox(const std::string& text, const char* pictureFrame, float pictureScale,
                      float pictureHeight);

    // Hides the box and opens it `seconds` later.
    void msgBoxAppearAfterTime(bool withMask, const engine::Vec2& position, float seconds);

    void onExit() override;

    std::string inspectClass() const override { return "FreshManGuideSpecialBoxForSmallGame"; }
    std::vector<std::string> inspectTexts() const override { return {text_, button_}; }

protected:
    friend class engine::CreateAccess;
    FreshManGuideSpecialBoxForSmallGame() = default;
    friend engine::Ref;

private:
    std::string text_;
    std::string button_;
};
