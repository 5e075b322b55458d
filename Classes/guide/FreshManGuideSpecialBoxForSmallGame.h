#pragma once

#include "guide/FreshManGuideSolidMsgBox.h"

// The introduction box of a mini game: the step's text over the game's banner picture, the
// prompt title behind it and one button ("box.ok", string 36) that closes it.
class FreshManGuideSpecialBoxForSmallGame : public FreshManGuideSolidMsgBox {
public:
    static constexpr int kTag = 98754;

    // `text` is the step's label (GameFreshManGuideManager::getFreshManGuideTextContent), `picture`
    // the game's banner, standing at most `pictureHeight` points tall.
    static FreshManGuideSpecialBoxForSmallGame* create(engine::Node* text, engine::Node* picture,
                                                       float pictureHeight);
    bool initGuideBox(engine::Node* text, engine::Node* picture, float pictureHeight);

    void onExit() override;

    std::string inspectClass() const override { return "FreshManGuideSpecialBoxForSmallGame"; }

protected:
    friend class engine::CreateAccess;
    FreshManGuideSpecialBoxForSmallGame() = default;
};
