// Tables and small controls: the horizontal strip and its press-or-drag rule, the scroll view's
// finger limit, the vertical grid's sizes, the text field's limit and the radio menu.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Touch.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "ui/CursorTextField.h"
#include "ui/GameBaseDataSource.h"
#include "ui/GameTableView.h"
#include "ui/RadioMenu.h"
#include "ui/ScrollViewEx.h"
#include "ui/TableBaseData.h"
#include "ui/WindowsA.h"
#include "ui/WindowsAHorizontalTableCell.h"
#include "ui/WindowsAHorizontalTableContainer.h"
#include "ui/WindowsAHorizontalTableLayer.h"
#include "ui/WindowsAVerticalTableLayer.h"

namespace {
// The holder has a size but no picture, which is enough for layout and for hitting it with a
// touch.
engine::Node* face(float w, float h) {
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(engine::Size(w, h));
    return holder;
}

// A window with a strip of `cells` cells of 200 x 150, 10 apart, in a 500-point view.
class StripWindow : public WindowsA {
public:
    static StripWindow* create(int cells) {
        return engine::createWith<StripWindow>([&](StripWindow& w) {
            w.cells_ = cells;
            return w.init(ActType_Scaling, engine::Vec2::ZERO);
        });
    }
    bool init(int actType, const engine::Vec2& point) override {
        return GameLayerBase::init() &&
               windowsUniversalInitNormal(actType, true, false, nullptr, point, false) &&
               windowsHorizontalTable(true, engine::Size(500, 160), engine::Vec2(100, 120), 5);
    }
    bool fillingHorizontalTableContainer() override {
        horizontalTableContainer = WindowsAHorizontalTableContainer::create(engine::Size(500, 160), 0, 10);
        horizontalTableContainer->clearAllData();
        for (int i = 1; i <= cells_; ++i) {
            auto* cell = WindowsAHorizontalTableCell::create(engine::Size(200, 150));
            cell->addCellButton(face(180, 130), face(180, 130), "strip.cell." + std::to_string(i));
            horizontalTableContainer->addData(cell, i);
        }
        horizontalTableContainer->arrangeData(0);
        return true;
    }
    void touchWindowsHorizontalTable(engine::ScrollView*, engine::Node* cell) override {
        pressed.push_back(static_cast<WindowsAHorizontalTableCell*>(cell)->getCellID());
    }
    std::vector<int> pressed;
    int cells_ = 0;
};

class Entry : public TableBaseData {
public:
    static Entry* create() {
        return engine::createWith<Entry>([](Entry&) { return true; });
    }
    engine::Node* getItem(const engine::Size& size) override {
        ++builds;
        engine::Node* n = engine::Node::create();
        n->setContentSize(size);
        return n;
    }
    int builds = 0;
};
}  // namespace

class TableTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        layer_ = GameLayerBase::create();
        scene_->addChild(layer_.get());
    }
    engine::RefPtr<GameLayerBase> layer_;
};

TEST_F(TableTest, StripWidthCountsTheGapAfterTheLastCell) {
    engine::RefPtr<StripWindow> w = StripWindow::create(3);
    ASSERT_TRUE(w);
    WindowsAHorizontalTableContainer* strip = w->getHorizontalTableLayer()->getContainer();
    // Three cells with a gap after each take 3 * (200 + 10) = 630 points.
    EXPECT_FLOAT_EQ(strip->getContentSize().width, 630);
    EXPECT_FLOAT_EQ(strip->getCell(2)->getPositionX(), 420);
    // A cell with id 0 and a null cell are both turned away, so the count stays at three.
    strip->addData(WindowsAHorizontalTableCell::create(engine::Size(10, 10)), 0);
    strip->addData(nullptr, 4);
    EXPECT_EQ(strip->getCellCount(), 3u);
    engine::RefPtr<StripWindow> empty = StripWindow::create(0);
    ASSERT_TRUE(empty) << "a table without rows still opens";
    EXPECT_EQ(empty->getHorizontalTableLayer()->getContainer()->getCellCount(), 0u);
}

TEST_F(TableTest, APressAfterASidewaysDragDoesNotReachTheWindow) {
    engine::RefPtr<StripWindow> w = StripWindow::create(3);
    w->playAppearAction(WindowsA::ActType_Scaling, layer_.get(), 100, engine::Vec2::ZERO);
    // The window's opening animation must be over before touch points are worked out from the
    // cell's place on the screen.
    seconds(0.5f);
    WindowsAHorizontalTableCell* first = w->getHorizontalTableLayer()->getContainer()->getCell(0);
    struct Case {
        float dx;
        bool reaches;
    } cases[] = {{0, true}, {5, true}, {-5, true}, {6, false}, {40, false}};
    int id = 1;
    for (const Case& k : cases) {
        w->pressed.clear();
        // The start point is the middle of the 200 x 150 cell. It is worked out anew in each
        // round, because a drag may have moved the strip.
        const engine::Vec2 start = first->convertToWorldSpace(engine::Vec2(100, 75));
        touches()->touchBegan(id, start);
        // The finger travels in two steps, so the distance has to be measured from where it went
        // down. For a drag of 6 each single step is only 3, which alone would pass as a press.
        touches()->touchMoved(id, start + engine::Vec2(k.dx / 2, 0));
        touches()->touchMoved(id, start + engine::Vec2(k.dx, 0));
        touches()->touchEnded(id, start + engine::Vec2(k.dx, 0));
        ++id;
        EXPECT_EQ(w->pressed.size(), k.reaches ? 1u : 0u) << "drag of " << k.dx;
        seconds(1.0f);  // the strip settles back
    }
}

TEST_F(TableTest, ScrollViewRefusesAThirdFinger) {
    engine::RefPtr<ScrollViewEx> view = ScrollViewEx::create(engine::Size(300, 200));
    layer_->addChild(view.get());
    engine::RefPtr<engine::Touch> t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = new engine::Touch();
        // A new object starts with one reference and the RefPtr adds its own, so the first is
        // given up here. Doing it before the assignment would destroy the touch.
        t[i]->release();
        t[i]->setTouchInfo(i, engine::Vec2(50.0f + i * 20, 50));
    }
    EXPECT_TRUE(view->ccTouchBegan(t[0].get(), nullptr));
    EXPECT_TRUE(view->ccTouchBegan(t[1].get(), nullptr));
    // Two fingers are still down, so this refusal comes from the count: the point (90, 50) lies
    // inside the view.
    EXPECT_FALSE(view->ccTouchBegan(t[2].get(), nullptr));
    // Outside the view, refused too; scaled with its parent, the area grows.
    view->ccTouchCancelled(t[0].get(), nullptr);
    // With both fingers released, the next refusal can only come from the position, since x = 400
    // lies outside the 300-point view.
    view->ccTouchCancelled(t[1].get(), nullptr);
    t[2]->setTouchInfo(2, engine::Vec2(400, 50));
    EXPECT_FALSE(view->ccTouchBegan(t[2].get(), nullptr));
    layer_->setScale(2.0f);
    layer_->setPosition(0, 0);
    // With the anchor in the corner the layer grows from (0, 0), so at twice the scale the view
    // covers 600 x 400 and takes in the point (400, 50).
    layer_->setAnchorPoint(engine::Vec2::ZERO);
    EXPECT_TRUE(view->ccTouchBegan(t[2].get(), nullptr));
}

TEST_F(TableTest, VerticalGridCellSizesAndContentHeight) {
    // Two rows fit the view's height and there is one entry per row. A view of 337 gives rows of
    // 168.5, and five of them make 842.5.
    engine::RefPtr<GameBaseDataSource> source = GameBaseDataSource::create("", "", 2, 1);
    for (unsigned i = 0; i < 5; ++i) source->AddData(i, Entry::create());
    engine::RefPtr<WindowsAVerticalTableLayer> layer =
        WindowsAVerticalTableLayer::create(source.get(), true, true, engine::Size(600, 337), 1, nullptr);
    ASSERT_TRUE(layer);
    GameTableView* table = layer->getTableView();
    EXPECT_FLOAT_EQ(source->cellSizeForTable(table).height, 168.5f);
    EXPECT_FLOAT_EQ(table->getContentSize().height, 842.5f);
    // The first rows show at the top; a shown entry's cell is rebuilt only when it is dirty.
    EXPECT_TRUE(table->cellAtIndex(0));
    auto* e0 = static_cast<Entry*>(source->getData(0));
    EXPECT_EQ(e0->builds, 1);
    // The entry has not changed, so updating its cell must not call getItem again.
    table->updateCellAtIndex(0);
    EXPECT_EQ(e0->builds, 1);
    // Only the dirty flag makes the update build a new item, once.
    e0->setDirty(true);
    table->updateCellAtIndex(0);
    EXPECT_EQ(e0->builds, 2);

    // Three across: rows of three, 5 points between columns.
    engine::RefPtr<GameBaseDataSource> grid = GameBaseDataSource::create("", "", 2, 3);
    for (unsigned i = 0; i < 7; ++i) grid->AddData(i, Entry::create());
    engine::RefPtr<WindowsAVerticalTableLayer> gridLayer =
        WindowsAVerticalTableLayer::create(grid.get(), true, true, engine::Size(600, 300), 1, nullptr);
    // Seven entries in rows of three need three rows, the last holding a single entry. At 300 / 2
    // = 150 points each that makes 450.
    EXPECT_FLOAT_EQ(gridLayer->getTableView()->getContentSize().height, 450);
    // The columns and their gaps fill the view's width exactly.
    EXPECT_FLOAT_EQ(gridLayer->getTableView()->getContentSize().width, 600);
    // Three columns have two gaps of 5 between them, so 600 - 10 is shared by three.
    EXPECT_FLOAT_EQ(grid->cellSizeForTable(gridLayer->getTableView()).width, (600 - 10) / 3.0f);
    // No rows, and no data source.
    engine::RefPtr<GameBaseDataSource> none = GameBaseDataSource::create("", "", 2, 1);
    // A source without entries still gives a working, empty table, while a missing source makes
    // create fail.
    EXPECT_TRUE(
        WindowsAVerticalTableLayer::create(none.get(), true, true, engine::Size(600, 300), 1, nullptr));
    EXPECT_FALSE(WindowsAVerticalTableLayer::create(nullptr, true, true, engine::Size(600, 300), 1, nullptr));
}

TEST_F(TableTest, TapOnAVerticalCellReachesTheSelectorWithItsEntry) {
    engine::RefPtr<GameBaseDataSource> source = GameBaseDataSource::create("", "", 3, 1);
    for (unsigned i = 0; i < 6; ++i) source->AddData(i, Entry::create());
    std::vector<unsigned> tapped;
    engine::RefPtr<WindowsAVerticalTableLayer> layer = WindowsAVerticalTableLayer::create(
        source.get(), true, true, engine::Size(400, 300), 1,
        [&tapped](engine::TableView*, TableBaseData* e) { tapped.push_back(e->getObjectID()); });
    layer->setTouchEnabled(true);
    layer->setContentSize(engine::Size(400, 300));
    scene_->addChild(layer.get());
    // The layer gets touches only once it is enabled, has a size and is known to the dispatcher.
    UITouchDispatcher::getInstance()->AddDelegate(layer.get());
    frame();
    // Three rows share the 300-point height, so each is 100 high. Since y grows upwards, 250 falls
    // in the first row and 50 in the third. The other three entries are out of view.
    tap(200, 250);  // top row: entry 0
    tap(200, 50);   // bottom row: entry 2
    EXPECT_EQ(tapped, (std::vector<unsigned>{0, 2}));
    // A drag past the dead zone is no tap.
    touches()->touchBegan(9, engine::Vec2(200, 150));
    // The finger goes up by 40 points and is released there, so the list of taps must stay at two.
    touches()->touchMoved(9, engine::Vec2(200, 190));
    touches()->touchEnded(9, engine::Vec2(200, 190));
    EXPECT_EQ(tapped.size(), 2u);
}

TEST_F(TableTest, TextFieldLengthLimitRefusesAWholeChunk) {
    engine::RefPtr<CursorTextField> field =
        CursorTextField::textFieldWithPlaceHolder(" ", "Font/HanYiYaYa.TTF", 26);
    ASSERT_TRUE(field);
    field->setMaxLength(16);
    layer_->addChild(field.get());
    field->openIME();
    EXPECT_TRUE(field->getCursor()->isVisible());
    // Fifteen characters leave room for exactly one more under the limit of 16.
    field->setInputStrng("ABCDEFGHIJKLMNO");  // 15
    // The chunk is not cut to fit: not even the "P" of "PQ" is taken, although it alone would
    // still fit.
    field->insertText("PQ", 2);
    EXPECT_EQ(field->getInputString().size(), 15u) << "two at once would pass 16";
    field->insertText("P", 1);
    EXPECT_EQ(field->getInputString(), "ABCDEFGHIJKLMNOP");
    // The cursor stands right after the last character, which is where the text's width ends.
    EXPECT_NEAR(field->getCursor()->getPositionX(), field->getContentSize().width, 0.01f);
    field->deleteBackward();
    EXPECT_EQ(field->getInputString(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(field->getString(), "ABCDEFGHIJKLMNO");
    field->insertText("\n", 1);
    EXPECT_FALSE(field->isAttachedWithIME()) << "the return key closes the keyboard";
    field->clearInputString();
    EXPECT_EQ(field->getCursor()->getPosition(), engine::Vec2::ZERO);
    // A limit of 0 means no limit, so all 40 characters go in at once.
    field->setMaxLength(0);
    field->insertText(std::string(40, 'x').c_str(), 40);
    EXPECT_EQ(field->getInputString().size(), 40u);
}

TEST_F(TableTest, RadioMenuWithoutASelectionActivatesButKeepsNone) {
    int activated[2] = {0, 0};
    auto* a = engine::MenuItemSprite::create(face(100, 60), nullptr, [&](engine::Ref*) { ++activated[0]; });
    auto* b = engine::MenuItemSprite::create(face(100, 60), nullptr, [&](engine::Ref*) { ++activated[1]; });
    engine::RefPtr<RadioMenu> menu = RadioMenu::create(a, b);
    a->setPosition(-100, 0);
    b->setPosition(100, 0);
    menu->setPosition(512, 384);
    scene_->addChild(menu.get());
    frame();
    // The menu stands at x = 512 with its items 100 to either side, so 412 hits the first item and
    // 612 the second.
    tap(412, 384);
    EXPECT_EQ(activated[0], 1);
    // Without an earlier selection the tap runs the item's callback and leaves it looking
    // selected, but the menu does not record it as chosen.
    EXPECT_EQ(menu->getChosenItem(), nullptr);
    EXPECT_TRUE(a->isSelected());
    // With a selection: released over another item cancels; released on the item chooses it.
    menu->setSelectedItem_(a);
    touches()->touchBegan(1, engine::Vec2(612, 384));
    // The finger goes down on the second item and moves over to the first. Even though the release
    // is reported at 612 again, the second item is not activated, so the last move decides.
    touches()->touchMoved(1, engine::Vec2(412, 384));
    touches()->touchEnded(1, engine::Vec2(612, 384));
    EXPECT_EQ(menu->getChosenItem(), a);
    EXPECT_EQ(activated[1], 0);
    tap(612, 384);
    EXPECT_EQ(menu->getChosenItem(), b);
    EXPECT_EQ(activated[1], 1);
    EXPECT_FALSE(a->isSelected());
    engine::LogCapture log;
    // Ending a touch that never began must leave a log line and not crash on the null arguments.
    menu->ccTouchEnded(nullptr, nullptr);
    EXPECT_TRUE(log.contains("RadioMenu"));
}
