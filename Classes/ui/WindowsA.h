#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"
#include "engine/controls/MenuItem.h"
#include "engine/core/RefPtr.h"

namespace engine {
class Menu;
class ScrollView;
class Sprite;
class TableView;
}  // namespace engine

class GameBaseDataSource;
class TableBaseData;
class WindowsAHorizontalTableContainer;
class WindowsAHorizontalTableLayer;
class WindowsAVerticalTableLayer;

// The base of every menu window: a modal layer that pops up over the current layer with one of
// four animations, a framed background, an optional title, close button, tab strip, button row
// and tables, and that removes itself one frame after its closing animation.
//
// A concrete window implements init(actType, point) with one of the four builders and its own
// content; the opener calls playAppearAction(actType, parent, z, point). The close button runs
// the closing animation of the window's act type; closeWindow() does the same for back-key
// handlers.
//
// Automation names: "window.close", "window.button.1" / "window.button.2" (the button row),
// "window.tab.N" (tab N, from 1).
class WindowsA : public GameLayerBase, public InspectableWindow {
public:
    enum ActType {
        ActType_Moving = 0,              // slides in from the right (windows opened from a window)
        ActType_MovingAndScaling = 1,    // grows out of the opening point
        ActType_Scaling = 2,             // scales up in the centre (nearly every window)
        ActType_ScalingAndRotating = 3,  // scales up while turning
    };
    enum WindowKind { Kind_Normal = 0, Kind_Big = 1, Kind_New = 2 };
    static constexpr int kCloseMenuTag = 22340;
    static constexpr int kTitleTag = 22341;
    // Windows slid in with ActType 0 and not yet slid out.
    static thread_local int nMovingCount;

    ~WindowsA() override;

    void reload() override {}
    virtual bool init(int actType, const engine::Vec2& point) = 0;

    // ---- builders (false when a picture or node cannot be made) ---------------------------------
    // 738 x 426 window on "WindowContentBox.png"; the title node (required when `title`) on the
    // red title ribbon.
    virtual bool windowsUniversalInitNormal(int actType, bool closeButton, bool title,
                                            engine::Node* titleNode, const engine::Vec2& point, bool through);
    // The same sized to the background picture, with a bitmap-font title text (none when empty).
    virtual bool windowsUniversalInitNormal(int actType, bool closeButton, bool title,
                                            const std::string& titleText, bool through,
                                            const engine::Vec2& point);
    // 774 x 613 window on a 680 x 580 deep-framed board.
    virtual bool windowsUniversalInitBig(int actType, bool closeButton, bool through,
                                         const engine::Vec2& point);
    // 864 x 500 window on the wide-framed board with the purple title ribbon.
    virtual bool windowsUniversalInitNew(int actType, bool closeButton, bool title, engine::Node* titleNode,
                                         bool through, const engine::Vec2& point);

    // ---- buttons along the bottom (count 1 or 2) -------------------------------------------------
    virtual bool windowsMenuBoxes(int count, engine::MenuItem::Callback selector1, engine::Node* image1,
                                  engine::MenuItem::Callback selector2, engine::Node* image2);
    virtual bool windowsMenuBoxes(int count, engine::MenuItem::Callback selector1, const std::string& text1,
                                  engine::MenuItem::Callback selector2, const std::string& text2);
    virtual bool windowsMenuNewBoxes(int count, engine::MenuItem::Callback selector1, engine::Node* node1,
                                     engine::MenuItem::Callback selector2, engine::Node* node2);

    // ---- tab strips ------------------------------------------------------------------------------
    // One tab per label above the window's top edge; tab 1 starts selected. Pressing a tab selects
    // it and then calls `selector` with the pressed item (its tag is firstTag + index).
    virtual bool windowsTabMenusWithChangeOpacity(bool clickable, engine::MenuItem::Callback selector,
                                                  const std::vector<engine::Node*>& labels, bool longTabs,
                                                  float gap, int firstTag);
    virtual void setSelectedTabMenuWithChangeOpacity(int tab);
    virtual void clickTabMenuWithChangeOpacity(int tab);
    // The same, showing a tab's activated node instead of its normal node while it is selected.
    virtual bool windowsTabMenusWithChangeActivatedState(bool clickable, engine::MenuItem::Callback selector,
                                                         const std::vector<engine::Node*>& normalNodes,
                                                         const std::vector<engine::Node*>& activatedNodes,
                                                         bool longTabs, float gap, int firstTag);
    virtual void setSelectedTabMenuWithChangeActivatedState(int tab);
    virtual void clickTabMenuWithChangeActivatedState(int tab);

    // ---- tables ------------------------------------------------------------------------------------
    virtual bool windowsVerticalTable(bool touchable, bool bounceable, const engine::Size& viewSize,
                                      const engine::Vec2& position, int z);
    virtual void touchWindowsVerticalTable(engine::TableView* table, TableBaseData* data) {}
    // Creates the data source (GameBaseDataSource::create), fills it and stores it in
    // verticalTableDataSource.
    virtual bool fillingVerticalTableDataSource() { return false; }
    virtual bool windowsHorizontalTable(bool bounceable, const engine::Size& viewSize,
                                        const engine::Vec2& position, int z);
    virtual void touchWindowsHorizontalTable(engine::ScrollView* scrollView, engine::Node* cell) {}
    // Creates and fills horizontalTableContainer.
    virtual bool fillingHorizontalTableContainer() { return false; }

    // ---- opening and closing ---------------------------------------------------------------------
    virtual void playEnterTheCenterOfScreenWithMoving(const engine::Vec2& offset);
    virtual void playExitTheCenterOfScreenWithMoving();
    virtual void playBackToTheCenterOfScreenWithMoving();
    virtual void clickCloseWindowAndAwayFromTheScreenWithMoving(engine::Ref* sender);
    virtual void playAppearWindowWithMovingAndScaling();
    virtual void clickCloseWindowWithMovingAndScaling(engine::Ref* sender);
    virtual void playAppearWindowWithScaling();
    virtual void clickCloseWindowWithScaling(engine::Ref* sender);
    virtual void playAppearWindowWithScalingAndRotating();
    virtual void clickCloseWindowWithScalingAndRotating(engine::Ref* sender);
    virtual void callBackFunctionCloseWindow();

    // Adds the window to `parent` with z-order and tag `z` and starts the opening animation of
    // `actType` (for ActType 0 with `point` as the offset). False when there is no parent.
    bool playAppearAction(int actType, GameLayerBase* parent, int z, const engine::Vec2& point);
    // Runs the closing animation of the window's act type (back-key handlers).
    void closeWindow();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    int getActType() const { return actType_; }
    int getWindowKind() const { return windowKind; }
    int getSelectedTab() const { return selectedTab; }
    int getTabCount() const { return static_cast<int>(tabMenus.size()); }
    bool isCloseRequested() const { return closeRequested_; }
    // Runs once, when the window's closing begins (its close button, the back key or closeWindow());
    // null takes a call-back back, e.g. when the window leaves for another scene instead.
    void setClosedCallback(std::function<void()> closed) { closedCallback_ = std::move(closed); }
    bool isClosing() const { return closing_; }
    engine::Sprite* getMaskSprite() const { return maskSprite.get(); }
    void setMaskWanted(bool wanted) { maskWanted = wanted; }
    WindowsAVerticalTableLayer* getVerticalTableLayer() const { return verticalTableLayer; }
    WindowsAHorizontalTableLayer* getHorizontalTableLayer() const { return horizontalTableLayer; }

    std::string inspectClass() const override { return "WindowsA"; }
    std::vector<std::string> inspectTexts() const override;

protected:
    WindowsA();

    // Centred on the design screen in the parent's space.
    engine::Vec2 centredPosition() const;
    bool addCloseButton(int actType);
    bool addTitlePlate(engine::Node* titleNode, const char* plateName, const engine::Vec2& anchor,
                       const engine::Vec2& position, int plateZ, int titleZ, float titleScale,
                       const engine::Vec2& titlePosition);
    void commonBuilderSetup(int actType, const engine::Vec2& point, bool through);
    engine::MenuItem::Callback closeHandlerFor(int actType);
    // Starts a close: false when one is under way already. Disables the pressed item.
    bool beginClose(engine::Ref* sender);
    bool buildTabs(bool clickable, engine::MenuItem::Callback selector,
                   const std::vector<engine::Node*>& faces, const std::vector<engine::Node*>& activated,
                   bool longTabs, float gap, int firstTag, bool byOpacity);
    void selectTab(int tab, bool byOpacity);
    engine::Menu* makeBottomMenu(engine::Node* face, engine::MenuItem::Callback selector, int index);

    bool closeRequested_ = false;
    std::function<void()> closedCallback_;
    std::uint64_t closeRequestFrame_ = 0;
    bool closing_ = false;
    engine::Vec2 openingPoint;
    GameLayerBase* parentLayer = nullptr;
    engine::Size menuContentBigBoxSize;
    float boxSpacing;
    std::vector<engine::RefPtr<engine::Node>> tabMenus;
    std::vector<engine::RefPtr<engine::Node>> tabLabels;
    std::vector<engine::RefPtr<engine::Node>> tabActivatedLabels;
    std::vector<engine::RefPtr<engine::Node>> extraNodesA;
    std::vector<engine::RefPtr<engine::Node>> extraNodesB;
    int selectedTab = 0;
    int firstTabTag = 0;
    engine::MenuItem::Callback tabSelector_;
    engine::RefPtr<GameBaseDataSource> verticalTableDataSource;  // owned: dies with the window
    WindowsAVerticalTableLayer* verticalTableLayer = nullptr;
    WindowsAHorizontalTableContainer* horizontalTableContainer = nullptr;
    WindowsAHorizontalTableLayer* horizontalTableLayer = nullptr;
    int windowKind = Kind_Normal;
    bool maskWanted = false;
    engine::RefPtr<engine::Sprite> maskSprite;
    int actType_ = ActType_Scaling;
    engine::Vec2 restingPosition_;  // where a parent window sits before a child slides over it
    bool restingKnown_ = false;
};
