#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "ui/WindowsA.h"

class SceneMenuInSelectGameScene;
class PagePointControl;

// One scene and its place in the selection: the higher priority first.
struct ScenePriority {
    int sceneId = 0;
    int priority = 0;
};
bool sortByPriority(const ScenePriority& a, const ScenePriority& b);

// The scene selection, opened from the main menu: the scenes as tiles in pages of two rows of
// four, the always-open scenes first, then those unlocked before, then the others. Pressing an
// open tile stores the scene in the controller and switches to the battle.
//
// Automation names: "select.scene.N" (the tile of scene N); "window.close" goes back to the menu.
class SelectGameScene : public WindowsA {
public:
    static constexpr int kTag = 10007;
    static constexpr int kTilesPerPage = 8;

    static SelectGameScene* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;

    // The scene ids in tile order.
    static std::vector<int> sortedSceneIds();
    // The number of table cells for `tiles` tiles (two tiles a cell, pages of eight).
    static int cellCount(int tiles);
    // The tile index shown at the top (row 0) or bottom (row 1) of cell `cell`; -1 for none.
    static int tileIndexAt(int cell, int row, int tiles);

    // The tiles rebuilt and re-sorted and the cells refilled (after an unlock elsewhere).
    void updateTableState();
    void clickStartGame(SceneMenuInSelectGameScene* tile);
    void callBackFunctionCloseWindow() override;

    void update(float dt) override;
    void reload() override;
    bool fillingHorizontalTableContainer() override;

    std::string inspectClass() const override { return "SelectGameScene"; }
    std::vector<std::string> inspectTexts() const override;

private:
    using GameLayerBase::init;
    void sortSceneMenus();
    void fillCells();
    void addPageDots();
    void followPage();

    std::vector<engine::RefPtr<SceneMenuInSelectGameScene>> tiles_;
    engine::RefPtr<engine::Node> unlockTile_;
    std::vector<engine::RefPtr<engine::Node>> cells_;
    engine::Size tileSize_;
    float tileScale_ = 1.0f;
    bool starting_ = false;
    PagePointControl* pageDots_ = nullptr;  // a child of the window
};
