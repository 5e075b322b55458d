#pragma once

#include <string>
#include <vector>

#include "engine/core/CreateHelper.h"

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"

// The statistics window of the battle: this run's counters (coins and crystals at the start,
// coins spent and won, bullets and shots fired, zombies caught, start time, time online). The
// battle adds it hidden at z 10001; showGameDataCollectLayer() refreshes the numbers and shows it,
// the close button ("stats.close") hides it. The battle's button for it is created hidden, so
// players do not reach it; testers do through the automation.
class GameDataCollectLayer : public GameLayerBase, public InspectableWindow {
public:
    static constexpr int kBattleZOrder = 10001;
    static constexpr int kCloseMenuTag = 5;
    static constexpr int kRowCount = 9;
    // Caption string, caption tag and value tag of each row, in order.
    struct Row {
        int captionId;
        int captionTag;
        int valueTag;
    };
    static constexpr Row kRows[kRowCount] = {{55, 1, 2},   {56, 3, 4},   {57, 6, 7},
                                             {58, 8, 9},   {59, 10, 11}, {60, 12, 13},
                                             {61, 14, 15}, {62, 16, 17}, {63, 18, 19}};

    static GameDataCollectLayer* create() {
        return engine::createWith<GameDataCollectLayer>(
            [](GameDataCollectLayer& layer) { return layer.init(); });
    }
    bool init() override;

    // Builds the close button and the nine rows (the values as the collector has them now).
    bool createGameDataCollectLayer();
    // Rewrites the changing values (tags 7, 9, 11, 13, 15, 19) and shows the window.
    void showGameDataCollectLayer();
    void hideGameDataCollectLayer();

    // The text of the value label with `tag`; "" when there is none.
    std::string valueText(int tag) const;

    std::string inspectClass() const override { return "GameDataCollectLayer"; }
    std::vector<std::string> inspectTexts() const override;

private:
    void setValue(int tag, const std::string& text);
};
