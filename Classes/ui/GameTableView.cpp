#include "ui/GameTableView.h"

#include <algorithm>
#include <cmath>

#include "app/CUtility.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Touch.h"
#include "ui/GameBaseDataSource.h"
#include "ui/UiKit.h"

GameTableView* GameTableView::create(const engine::Size& viewSize, GameBaseDataSource* dataSource,
                                     engine::TableViewDelegate* delegate) {
    if (dataSource == nullptr) return nullptr;
    return engine::createWith<GameTableView>([&](GameTableView& table) {
        table.dataSource_ = dataSource;
        table.gameDataSource_ = dataSource;
        if (!table.initWithViewSize(viewSize, nullptr)) return false;
        table.setDelegate(delegate);
        table.fillOrder_ = VerticalFillOrder::TopDown;
        table.updateContentSize();  // goes to the top, which fills the visible cells
        return true;
    });
}

unsigned GameTableView::across() const {
    // At least 1, because the callers divide by this value and subtract 1 from it unsigned.
    return gameDataSource_ != nullptr ? std::max(1u, gameDataSource_->getAcross()) : 1u;
}

void GameTableView::updateContentSize() {
    if (dataSource_ == nullptr) return;
    const unsigned count = dataSource_->numberOfCellsInTableView(this);
    const engine::Size cell = dataSource_->cellSizeForTable(this);
    const unsigned n = across();
    // A partly filled last row still takes full height: 7 cells with 3 across give 3 rows.
    const float rows = std::ceil(static_cast<float>(count) / static_cast<float>(n));
    setContentSize(engine::Size(n * cell.width + (n - 1) * columnGap_, rows * cell.height));
    // The jump to the start happens only when the direction differs from the last one sized for,
    // so adding or removing cells does not throw away the scroll position.
    if (sizedDirection_ != direction_) {
        sizedDirection_ = direction_;
        setContentOffset(engine::Vec2(0.0f, minContainerOffset().y));
    }
}

// With 3 across, index 7 lies in column 1 of row 2. Rows are counted upwards from y = 0 here,
// without regard to the fill order.
engine::Vec2 GameTableView::offsetFromIndex(unsigned idx) {
    const engine::Size cell = dataSource_->cellSizeForTable(this);
    const unsigned n = across();
    return engine::Vec2(static_cast<float>(idx % n) * (cell.width + columnGap_),
                        static_cast<float>(idx / n) * cell.height);
}

long GameTableView::indexFromOffset(engine::Vec2 offset) {
    const engine::Size cell = dataSource_->cellSizeForTable(this);
    const unsigned n = across();
    // This is the average column width including its share of the gaps. With 3 cells of 100 and
    // gaps of 5 it is 103.3, so the borders at 103.3 and 206.7 fall inside the gaps and a point on
    // a cell always gets that cell's column.
    const float columnWidth = (n * cell.width + (n - 1) * columnGap_) / n;
    const long column = columnWidth > 0 ? static_cast<long>(std::floor(offset.x / columnWidth)) : 0;
    const long row = cell.height > 0 ? static_cast<long>(std::floor(offset.y / cell.height)) : 0;
    // Only the column is clamped. The row is not, so a negative y gives a negative index and a y
    // beyond the content one past the last cell.
    return std::clamp(column, 0L, static_cast<long>(n) - 1) + static_cast<long>(n) * row;
}

// The area is in world coordinates, like the touch locations compared with it, so the view size
// has to be multiplied by the parents' scale.
engine::Rect GameTableView::hitArea() const {
    const engine::Vec2 origin =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return engine::Rect(origin, engine::Size(viewSize_.width * CUtility::getParentScaleX(this),
                                             viewSize_.height * CUtility::getParentScaleY(this)));
}

bool GameTableView::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !touchable_) return false;
    // No third finger is accepted, and no second one once a drag is under way.
    if (touches_.size() >= 2 || touchMoved_ || !hitArea().containsPoint(touch->getLocation())) return false;
    const engine::Vec2 inContainer = container_->convertTouchToNodeSpace(touch);
    const engine::Size& content = container_->getContentSize();
    // When the content is smaller than the view, a touch on the empty rest is not claimed.
    if (inContainer.x < 0 || inContainer.y < 0 || inContainer.x > content.width ||
        inContainer.y > content.height)
        return false;
    trackTouch(touch);
    return true;
}

void GameTableView::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!isVisible() || !hasTouch(touch)) return;
    if (touches_.size() == 1 && dragging_) {
        const engine::Vec2 newPoint = convertTouchToNodeSpace(touch);
        engine::Vec2 move = newPoint - touchPoint_;
        const float deadZone = UiKit::points(5.5f);
        // Each axis is tested by itself: with a dead zone of 5.5, a move of (4, 4) is still a tap
        // and (6, 0) is a drag. touchPoint_ is left alone on this return, so slow movement adds up
        // until it counts.
        if (!touchMoved_ && move.x * move.x < deadZone * deadZone && move.y * move.y < deadZone * deadZone)
            return;
        touchMoved_ = true;
        // Updated even when the finger is outside the view, so the content does not jump when it
        // comes back in.
        touchPoint_ = newPoint;
        if (!hitArea().containsPoint(touch->getLocation())) return;
        if (direction_ == Direction::Vertical) move.x = 0.0f;
        if (direction_ == Direction::Horizontal) move.y = 0.0f;
        const engine::Vec2 position = container_->getPosition();
        scrollDistance_ = move;
        setContentOffset(engine::Vec2(std::clamp(position.x + move.x, minInset_.x, maxInset_.x),
                                      std::clamp(position.y + move.y, minInset_.y, maxInset_.y)));
        return;
    }
    engine::ScrollView::ccTouchMoved(touch, event);  // two fingers: zoom
}

void GameTableView::ccTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!isVisible() || !hasTouch(touch)) return;
    // The lifted touch is still in touches_, so a size of 1 means it is the last finger;
    // removeTouch must therefore come after this.
    if (touches_.size() == 1 && !touchMoved_) {
        const engine::Vec2 point = container_->convertTouchToNodeSpace(touch);
        lastTapLocation_ = point;
        const long idx = cellIndexFromOffset(point);
        if (idx >= 0) {
            if (engine::TableViewCell* cell = cellAtIndex(static_cast<unsigned>(idx))) {
                if (tableDelegate_ != nullptr) tableDelegate_->tableCellTouched(this, cell);
            }
        }
    } else if (touches_.size() == 1 && touchMoved_) {
        startDeceleration();
    }
    removeTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void GameTableView::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::ScrollView::ccTouchCancelled(touch, event);
}

void GameTableView::relocateContainer(bool animated) {
    if (!snap_ || direction_ == Direction::Both) {
        engine::TableView::relocateContainer(animated);
        return;
    }
    const engine::Size cell = dataSource_->cellSizeForTable(this);
    const bool vertical = direction_ == Direction::Vertical;
    const engine::Vec2 old = getContentOffset();
    const int offset = static_cast<int>(vertical ? old.y : old.x);
    // At least 1, because the size is a divisor in the next line.
    const int size = std::max(1, static_cast<int>(vertical ? cell.height : cell.width));
    const int r = offset % size;
    float aligned = static_cast<float>(offset - r);
    // The remainder of a negative offset is zero or negative. With cells of 100, -130 leaves -30
    // and snaps to -100, while -170 leaves -70 and moves on to -200.
    if (r + size / 2.0f < 0) aligned -= static_cast<float>(size);
    const engine::Vec2 lo = minContainerOffset();
    const engine::Vec2 hi = maxContainerOffset();
    engine::Vec2 target = old;
    // When the content is smaller than the view, lo exceeds hi and std::clamp may not be called. A
    // vertical table then rests at lo and a horizontal one at hi.
    if (vertical)
        target.y = lo.y > hi.y ? lo.y : std::clamp(aligned, lo.y, hi.y);
    else
        target.x = lo.x > hi.x ? hi.x : std::clamp(aligned, lo.x, hi.x);
    if (target != old) setContentOffset(target, animated);
}
