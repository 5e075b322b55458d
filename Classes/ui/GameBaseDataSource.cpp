#include "ui/GameBaseDataSource.h"

#include "engine/controls/TableView.h"
#include "engine/controls/TableViewCell.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "ui/TableBaseData.h"
#include "ui/UiKit.h"

GameBaseDataSource* GameBaseDataSource::create(const std::string& background,
                                               const std::string& selectedBackground, unsigned along,
                                               unsigned across) {
    return engine::createWith<GameBaseDataSource>([&](GameBaseDataSource& source) {
        return source.init(background, selectedBackground, along, across);
    });
}

bool GameBaseDataSource::init(const std::string& background, const std::string& selectedBackground,
                              unsigned along, unsigned across) {
    // Both numbers are divisors in cellSizeForTable, and across_ - 1 is computed unsigned there,
    // so a 0 would also wrap around.
    if (along == 0 || across == 0) {
        engine::log(engine::LogLevel::Warn, "GameBaseDataSource",
                    "a table needs at least one cell along and across");
        return false;
    }
    background_ = background;
    selectedBackground_ = selectedBackground;
    along_ = along;
    across_ = across;
    entries_ = engine::ArrayForObjectSorting::create();
    return entries_ != nullptr;
}

void GameBaseDataSource::AddData(unsigned index, TableBaseData* entry) {
    if (entry == nullptr) return;
    // The id has to be set before the insertion, since the array sorts by it.
    entry->setObjectID(index);
    entries_->insertSortedObject(entry);
}

// The entry goes in under the id it already carries, so the caller must have set that to the
// wanted cell index.
void GameBaseDataSource::AddData(TableBaseData* entry) {
    if (entry != nullptr) entries_->insertSortedObject(entry);
}

void GameBaseDataSource::removeData(TableBaseData* entry) {
    if (entry != nullptr) entries_->removeSortedObject(entry);
}

void GameBaseDataSource::removeData(unsigned index) {
    if (TableBaseData* entry = getData(static_cast<int>(index))) entries_->removeSortedObject(entry);
}

void GameBaseDataSource::SwapData(unsigned a, unsigned b) {
    TableBaseData* first = getData(static_cast<int>(a));
    TableBaseData* second = getData(static_cast<int>(b));
    if (first == nullptr || second == nullptr || first == second) return;
    // The references keep both entries alive while the array moves them, even if it lets go of one
    // on the way.
    engine::RefPtr<TableBaseData> keepFirst(first), keepSecond(second);
    // Both entries are looked up beforehand because after this call they share id b, and a lookup
    // by id could no longer tell them apart.
    entries_->setObjectID_ofSortedObject(b, first);
    entries_->setObjectID_ofSortedObject(a, second);
    // The cells keep their indexes, so their tags still match; only the dirty flag makes them take
    // the swapped content.
    first->setDirty(true);
    second->setDirty(true);
}

void GameBaseDataSource::clear() {
    // The selection is dropped with the old array, or its index would mark whatever entry is added
    // there next.
    entries_ = engine::ArrayForObjectSorting::create();
    selectedIndex_ = -1;
    selection_.clear();
}

TableBaseData* GameBaseDataSource::getData(int index) const {
    // -1 means no selection; cast to unsigned it would turn into a huge id.
    if (index < 0) return nullptr;
    return dynamic_cast<TableBaseData*>(entries_->objectWithObjectID(static_cast<unsigned>(index)));
}

// A negative index only takes the old selection away. The cells on screen are not refreshed here;
// the overload with a table does that.
void GameBaseDataSource::selectCell(int index) {
    if (selectedIndex_ >= 0) selection_[selectedIndex_] = false;
    selectedIndex_ = index;
    if (index >= 0) selection_[index] = true;
    rebuildBackgrounds_ = true;
}

void GameBaseDataSource::selectCell(int index, engine::TableView* table) {
    // Read before the call below overwrites it: the cell losing the selection needs a refresh as
    // much as the one gaining it.
    const int previous = selectedIndex_;
    selectCell(index);
    if (table == nullptr) return;
    if (previous >= 0) table->updateCellAtIndex(static_cast<unsigned>(previous));
    if (index >= 0) table->updateCellAtIndex(static_cast<unsigned>(index));
}

unsigned GameBaseDataSource::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(entries_->count());
}

engine::Size GameBaseDataSource::cellSizeForTable(engine::TableView* table) {
    const engine::Size view = table != nullptr ? table->getViewSize() : engine::Size::ZERO;
    switch (table != nullptr ? table->getDirection() : engine::ScrollView::Direction::Vertical) {
        // With a view 320 wide and 3 across, a cell is (320 - 2 * 5) / 3 = 103.3 wide.
        case engine::ScrollView::Direction::Vertical:
            // The columns and the gaps between them share the view's width, so the last column
            // is not cut off by the gaps.
            return engine::Size(
                (view.width - kColumnGap * static_cast<float>(across_ - 1)) / static_cast<float>(across_),
                view.height / static_cast<float>(along_));
        // Here along_ divides the width and across_ the height, and no gap is taken off.
        case engine::ScrollView::Direction::Horizontal:
            return engine::Size(view.width / static_cast<float>(along_),
                                view.height / static_cast<float>(across_));
        default:
            return view;
    }
}

void GameBaseDataSource::dressCell(engine::TableViewCell* cell, const engine::Size& size, unsigned idx) {
    // Leaving either name empty turns off both pictures.
    if (background_.empty() || selectedBackground_.empty()) return;
    auto place = [&](const std::string& name, int tag) {
        // A recycled cell already has its pictures, so they are added once and afterwards only
        // shown or hidden.
        if (cell->getChildByTag(tag) != nullptr) return;
        engine::Sprite* picture = UiKit::sprite(name, "GameBaseDataSource");
        if (picture == nullptr) return;
        // The lower bound of 1 avoids a division by zero for a picture without size.
        picture->setScaleX(size.width / std::max(1.0f, picture->getContentSize().width));
        picture->setScaleY(size.height / std::max(1.0f, picture->getContentSize().height));
        picture->setPosition(size.width / 2, size.height / 2);
        cell->addChild(picture, -1, tag);
    };
    place(background_, kBackgroundTag);
    place(selectedBackground_, kSelectedBackgroundTag);
    const bool selected = static_cast<int>(idx) == selectedIndex_;
    if (engine::Node* normal = cell->getChildByTag(kBackgroundTag)) normal->setVisible(!selected);
    if (engine::Node* chosen = cell->getChildByTag(kSelectedBackgroundTag)) chosen->setVisible(selected);
}

engine::TableViewCell* GameBaseDataSource::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    const engine::Size size = cellSizeForTable(table);
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        // -1 equals no index, so a new cell fails the tag test below and gets its content built.
        cell->setTag(-1);
    }
    cell->setContentSize(size);
    dressCell(cell, size, idx);
    TableBaseData* entry = getData(static_cast<int>(idx));
    if (entry == nullptr) return cell;
    // The cell's tag remembers the index it shows.
    const bool rebuild = entry->isDirty() || cell->getTag() != static_cast<int>(idx) ||
                         cell->getChildByTag(kContentTag) == nullptr;
    if (rebuild) {
        if (cell->getChildByTag(kContentTag) != nullptr) cell->removeChildByTag(kContentTag, true);
        // When getItem gives no node the cell stays without a content child, so the next request
        // for it tries again.
        if (engine::Node* content = entry->getItem(size)) {
            content->setPosition(size.width / 2, size.height / 2);
            cell->addChild(content, 0, kContentTag);
        }
        cell->setTag(static_cast<int>(idx));
    }
    entry->setDirty(false);
    return cell;
}
