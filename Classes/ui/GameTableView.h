#pragma once

#include "engine/controls/TableView.h"

class GameBaseDataSource;

// The vertical table of the windows: a grid of equal cells (cells across per row, 5 points between
// columns), a hit area that follows the window's scaling, a 5.5-point dead zone before a press
// becomes a drag, and snapping to whole cells after a fling.
class GameTableView : public engine::TableView {
public:
    static GameTableView* create(const engine::Size& viewSize, GameBaseDataSource* dataSource,
                                 engine::TableViewDelegate* delegate);

    void setTouchable(bool touchable) { touchable_ = touchable; }
    bool isTouchable() const { return touchable_; }
    void setSnap(bool snap) { snap_ = snap; }
    const engine::Vec2& getLastTapLocation() const { return lastTapLocation_; }
    float getColumnGap() const { return columnGap_; }
    // The view's rectangle in world space at the accumulated scale.
    engine::Rect hitArea() const;

    void registerWithTouchDispatcher() override {}
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void updateContentSize() override;

protected:
    friend class engine::CreateAccess;
    GameTableView() = default;
    engine::Vec2 offsetFromIndex(unsigned idx) override;
    long indexFromOffset(engine::Vec2 offset) override;
    void relocateContainer(bool animated) override;
    unsigned across() const;

    GameBaseDataSource* gameDataSource_ = nullptr;
    float columnGap_ = 5.0f;
    bool touchable_ = true;
    bool snap_ = true;
    engine::Vec2 lastTapLocation_;
};
