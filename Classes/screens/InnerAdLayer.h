#pragma once

#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class InnerAdInfo;

// The battle's panel for the promoted applications the server lists: it shows each app not yet
// activated in turn, for the app's own number of seconds, with the reward its installation pays;
// a tap opens the app's page. It hides while no app is waiting.
//
// Automation name: "battle.innerad".
class InnerAdLayer : public GameLayerBase, public InspectableWindow {
public:
    static constexpr int kZOrder = 2100;
    static constexpr int kTag = 47;

    static InnerAdLayer* create();
    bool init() override;
    // Adds the panel to `battle` when the server's inner-ad switch is set; answers the panel or null.
    static InnerAdLayer* addToBattle(GameLayerBase* battle);

    void update(float dt) override;
    void reload() override;
    void clickPanel();

    // The entry of the app shown (0 while none is).
    int getShownEntry() const { return shownEntry_; }
    std::string inspectClass() const override { return "InnerAdLayer"; }
    std::vector<std::string> inspectTexts() const override;

private:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    InnerAdLayer() = default;
    void showIcon(const std::string& path);

    engine::MenuItemSprite* item_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::LabelTTF* label_ = nullptr;
    engine::LabelTTF* shadow_ = nullptr;
    float runningTime_ = 0.0f;
    int shownEntry_ = 0;
    std::string shownName_;
};
