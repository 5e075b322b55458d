#pragma once

#include <map>
#include <string>

#include "engine/controls/ArrayForObjectSorting.h"
#include "engine/controls/TableViewDataSource.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {
class TableView;
}
class TableBaseData;

// The entries of a vertical table, kept sorted by object id (= cell index), and the cells built
// from them: a grid of `along` cells per view height and `across` per view width, each with an
// optional background picture (the selected cell shows the selected picture instead).
class GameBaseDataSource : public engine::Ref, public engine::TableViewDataSource {
public:
    enum CellTags { kBackgroundTag = 1, kSelectedBackgroundTag = 2, kContentTag = 3 };
    // Space between the columns of a grid (points), as the table lays them out.
    static constexpr float kColumnGap = 5.0f;

    static GameBaseDataSource* create(const std::string& background, const std::string& selectedBackground,
                                      unsigned along, unsigned across);
    virtual bool init(const std::string& background, const std::string& selectedBackground, unsigned along,
                      unsigned across);

    virtual void AddData(unsigned index, TableBaseData* entry);
    virtual void AddData(TableBaseData* entry);
    virtual void removeData(TableBaseData* entry);
    virtual void removeData(unsigned index);
    virtual void SwapData(unsigned a, unsigned b);
    virtual void selectCell(int index);
    virtual void selectCell(int index, engine::TableView* table);
    void clear();
    TableBaseData* getData(int index) const;
    TableBaseData* getData() const { return getData(selectedIndex_); }
    int getSelectedIndex() const { return selectedIndex_; }
    unsigned getAlong() const { return along_; }
    unsigned getAcross() const { return across_; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

protected:
    friend class engine::CreateAccess;
    GameBaseDataSource() = default;
    void dressCell(engine::TableViewCell* cell, const engine::Size& size, unsigned idx);

    engine::RefPtr<engine::ArrayForObjectSorting> entries_;
    std::string background_;
    std::string selectedBackground_;
    unsigned along_ = 1;
    unsigned across_ = 1;
    int selectedIndex_ = -1;
    bool rebuildBackgrounds_ = false;
    std::map<int, bool> selection_;
};
