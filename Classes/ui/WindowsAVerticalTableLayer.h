#pragma once

#include <functional>

#include "app/GameLayerBase.h"
#include "engine/controls/TableViewDelegate.h"
#include "engine/core/RefPtr.h"

class GameBaseDataSource;
class GameTableView;
class TableBaseData;

// A window's vertical table: a GameTableView over the window's data source. A tap on a cell calls
// the selector with the table and the cell's entry.
class WindowsAVerticalTableLayer : public GameLayerBase, public engine::TableViewDelegate {
public:
    using Selector = std::function<void(engine::TableView*, TableBaseData*)>;

    static WindowsAVerticalTableLayer* create(GameBaseDataSource* dataSource, bool touchable, bool bounceable,
                                              const engine::Size& viewSize, int z, Selector selector);
    virtual bool init(GameBaseDataSource* dataSource, bool touchable, bool bounceable,
                      const engine::Size& viewSize, int z, Selector selector);

    GameTableView* getTableView() const { return tableView_.get(); }
    GameBaseDataSource* getDataSource() const { return dataSource_; }

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

protected:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    // Protected, so outside code gets its instances through create, while a subclass can still
    // build on this one.
    WindowsAVerticalTableLayer() = default;
    // A plain pointer that holds no reference of its own, so the source has to stay alive for as
    // long as it is used here.
    GameBaseDataSource* dataSource_ = nullptr;
    engine::RefPtr<GameTableView> tableView_;
    Selector selector_;
};
