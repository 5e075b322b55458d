#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GameColorLayerBase.h"
#include "app/InspectableWindow.h"
#include "engine/core/Types.h"

// The skill-card guide: a half-dark cover over the battle with a lit hole over a button and a
// finger pointing at it. A touch on the dark part is swallowed; a touch in the hole is not taken,
// so it reaches the button below, and the cover goes in its next update.
//
// The cover knows the battle only as a node: `guideFlag` tells it when the guide starts (true) and
// ends (false), and the battle's own guide finger (tag 61) is hidden while the cover is up.
class GameGuideCoverLayer : public GameColorLayerBase, public InspectableWindow {
public:
    static constexpr int kFingerHintTag = 61;
    static constexpr std::uint8_t kDarkOpacity = 128;

    static GameGuideCoverLayer* create(const engine::Size& size, const engine::Vec2& point,
                                       engine::Node* battle, std::function<void(bool)> guideFlag);
    bool initCover(const engine::Size& size, const engine::Vec2& point, engine::Node* battle,
                   std::function<void(bool)> guideFlag);

    // Puts the words of guide step `step` on the cover, on a board above the hole. False when
    // the step has no text.
    bool showGuideText(int step);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;
    void onExit() override;

    // The lit hole about `point`: the button's rectangle shrunk to 0.85 and nudged onto its face.
    static engine::Rect holeFor(const engine::Size& size, const engine::Vec2& point);
    const engine::Rect& getHole() const { return hole_; }
    bool isRemoving() const { return remove_; }

    std::string inspectClass() const override { return "GameGuideCoverLayer"; }
    std::vector<std::string> inspectTexts() const override;

    GameGuideCoverLayer() = default;

private:
    using GameColorLayerBase::init;
    void addDarkPart(float x, float y, float width, float height);
    void endGuide();

    engine::Rect hole_;
    engine::Node* battle_ = nullptr;  // weak: the cover is the battle's child
    std::function<void(bool)> guideFlag_;
    std::string text_;
    bool remove_ = false;
    bool flagOn_ = false;
};
