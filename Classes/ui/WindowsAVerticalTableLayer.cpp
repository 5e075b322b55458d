#include "ui/WindowsAVerticalTableLayer.h"

#include "engine/controls/TableViewCell.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "ui/GameBaseDataSource.h"
#include "ui/GameTableView.h"
#include "ui/TableBaseData.h"

WindowsAVerticalTableLayer* WindowsAVerticalTableLayer::create(GameBaseDataSource* dataSource, bool touchable,
                                                               bool bounceable, const engine::Size& viewSize,
                                                               int z, Selector selector) {
    return engine::createWith<WindowsAVerticalTableLayer>([&](WindowsAVerticalTableLayer& layer) {
        return layer.init(dataSource, touchable, bounceable, viewSize, z, std::move(selector));
    });
}

bool WindowsAVerticalTableLayer::init(GameBaseDataSource* dataSource, bool touchable, bool bounceable,
                                      const engine::Size& viewSize, int, Selector selector) {
    // Tested before anything is built, since both the table view and the touch handler work from
    // the data source; create then deletes the layer and returns null.
    if (dataSource == nullptr) {
        engine::log(engine::LogLevel::Warn, "WindowsAVerticalTableLayer",
                    "a vertical table needs its data source");
        return false;
    }
    if (!GameLayerBase::init()) return false;
    dataSource_ = dataSource;
    selector_ = std::move(selector);
    setContentSize(viewSize);
    tableView_ = GameTableView::create(viewSize, dataSource, this);
    if (!tableView_) return false;
    tableView_->setTouchable(touchable);
    tableView_->setBounceable(bounceable);
    addChild(tableView_.get(), 1);
    tableView_->setPosition(0, 0);
    return true;
}

void WindowsAVerticalTableLayer::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    if (!selector_ || dataSource_ == nullptr || cell == nullptr) return;
    // An index that yields no entry is ignored, so the selector never receives a null entry.
    if (TableBaseData* entry = dataSource_->getData(static_cast<int>(cell->getIdx())))
        selector_(table, entry);
}
