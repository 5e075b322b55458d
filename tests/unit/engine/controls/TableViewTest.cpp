#include "engine/controls/TableView.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "support/EngineSingletons.h"

using namespace engine;

namespace {

// 1,000 rows of 100 x 40 in a 100 x 200 view: five rows fit.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned count = 1000;
    int made = 0;
    int reused = 0;
    int recycled = 0;
    std::vector<unsigned> touched;

    Size cellSizeForTable(TableView*) override { return Size(100, 40); }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        // Asks for a freed cell first; null means none is waiting, and only then is a new one
        // made.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        cell->setContentSize(Size(100, 40));
        // A reused cell still has the tag of its former row, so this must be set on both paths.
        cell->setTag(static_cast<int>(idx));  // what the cell "shows"
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetEngineSingletons();
        director_ = Director::getInstance();
        director_->setDesignResolutionSize(1024, 768);
        table_ = TableView::create(&rows_, Size(100, 200));
        table_->setDelegate(&rows_);
        table_->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table_->setPosition(Vec2(300, 300));
        table_->reloadData();
        scene_ = Scene::create();
        scene_->addChild(table_);
        director_->runWithScene(scene_.get());
        director_->mainLoop(Director::FIXED_STEP);
    }
    void TearDown() override {
        scene_ = nullptr;
        testsupport::resetEngineSingletons();
    }

    // Every cell on screen shows its own index at its own place, and the visible rows are there.
    void expectConsistent() {
        const float top = -table_->getContentOffset().y + 200.0f;  // container y of the view's top
        std::set<unsigned> shown;
        for (unsigned i = 0; i < rows_.count; ++i) {
            TableViewCell* cell = table_->cellAtIndex(i);
            // Rows without a cell give null, which is normal for those off screen.
            if (!cell) continue;
            shown.insert(i);
            EXPECT_EQ(cell->getTag(), static_cast<int>(i));
            // Row 0 is at the top of the container but y grows upwards, so it sits at 39960 and
            // row 999 at 0. The fixed 40000 makes this check fit for 1000 rows only.
            EXPECT_FLOAT_EQ(cell->getPositionY(), 40000.0f - 40.0f * static_cast<float>(i + 1));
        }
        // At offset -39763 the view's top is at 39963, and 37 / 40 rounds down to row 0, which is
        // still partly visible.
        const unsigned firstVisible = static_cast<unsigned>((40000.0f - top) / 40.0f);
        for (unsigned i = firstVisible; i < std::min(rows_.count, firstVisible + 5); ++i) {
            EXPECT_TRUE(shown.count(i)) << "row " << i << " should be on screen";
        }
        // Five rows fill the view exactly; a sixth shows when the top row is partly scrolled off.
        EXPECT_LE(table_->getUsedCellCount(), 6u);
    }

    Director* director_ = nullptr;
    RefPtr<Scene> scene_;
    TableView* table_ = nullptr;
    Rows rows_;
};

TEST_F(TableViewTest, ScrollingAThousandRowsRecyclesAScreenfulOfCells) {
    EXPECT_EQ(table_->getContentSize(), Size(100, 40000));
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, -39800.0f);  // a top-down table starts at its top
    ASSERT_NE(table_->cellAtIndex(0), nullptr);
    expectConsistent();

    // Down to the end in uneven steps, then back up.
    for (float offset = -39800.0f; offset <= 0.0f; offset += 37.0f) {
        table_->setContentOffset(Vec2(0, offset));
        expectConsistent();
    }
    // The loop stops at -25, so the very end has to be set separately.
    table_->setContentOffset(Vec2(0, 0));
    ASSERT_NE(table_->cellAtIndex(999), nullptr);
    // Steps of 173 points pass more than four rows at once, so most of the cells change on each
    // step.
    for (float offset = 0.0f; offset >= -39800.0f; offset -= 173.0f) {
        table_->setContentOffset(Vec2(0, offset));
        expectConsistent();
    }
    EXPECT_LE(rows_.made, 7);
    // Each pass brings nearly all of the 1000 rows on screen, and nearly all must come from reused
    // cells.
    EXPECT_GT(rows_.reused, 1900);
    // A recycled cell has either been handed out again or is still waiting in the free list, so
    // the two must add up.
    EXPECT_EQ(rows_.recycled, rows_.reused + static_cast<int>(table_->getFreeCellCount()));
}

TEST_F(TableViewTest, ATapTellsTheDelegateAndADragDoesNot) {
    auto* touches = director_->getTouchDispatcher();
    // The view spans y 300..500; row 0 is at the top (460..500), row 1 below it.
    touches->touchBegan(1, Vec2(350, 470));
    touches->touchEnded(1, Vec2(350, 470));
    touches->touchBegan(1, Vec2(350, 430));
    touches->touchEnded(1, Vec2(350, 430));
    EXPECT_EQ(rows_.touched, (std::vector<unsigned>{0, 1}));

    touches->touchBegan(1, Vec2(350, 430));
    // Twenty points of movement make this a drag, even though the finger stays within row 1
    // (420..460).
    touches->touchMoved(1, Vec2(350, 450));
    touches->touchEnded(1, Vec2(350, 450));
    EXPECT_EQ(rows_.touched.size(), 2u);
}

TEST_F(TableViewTest, ReloadingAfterTheDataShrinksDropsRowsThatAreGone) {
    rows_.count = 3;
    table_->reloadData();
    // Three rows of 40 points; the content may be shorter than the 200 point view.
    EXPECT_EQ(table_->getContentSize(), Size(100, 120));
    EXPECT_NE(table_->cellAtIndex(2), nullptr);
    EXPECT_EQ(table_->cellAtIndex(3), nullptr);
    EXPECT_EQ(table_->getUsedCellCount(), 3u);
    // With no rows left, the cells still in use must be given up as well.
    rows_.count = 0;
    table_->reloadData();
    EXPECT_EQ(table_->getUsedCellCount(), 0u);
}

}  // namespace
