#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/WindowsA.h"

class DailyMissionTableData;

// The list of every scene's challenge missions: one row per scene of the scene table with the
// scene's open mission (its number, the first target's kills and count, the reward), or "All
// done". A tap on a row hands its scene id to the row callback (the screen that opens the list
// decides: start that battle, or offer the scene's unlock). Automation: "window.close" closes it.
class DailyMissionLayer : public WindowsA {
public:
    using RowCallback = std::function<void(int sceneId)>;

    static DailyMissionLayer* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;

    bool fillingVerticalTableDataSource() override;
    void touchWindowsVerticalTable(engine::TableView* table, TableBaseData* data) override;
    void setRowCallback(RowCallback callback) { rowCallback_ = std::move(callback); }

    // The rows as built (scene order).
    const std::vector<DailyMissionTableData*>& getRows() const { return rows_; }

    std::string inspectClass() const override { return "DailyMissionLayer"; }

private:
    friend class engine::CreateAccess;
    DailyMissionLayer() = default;
    std::vector<DailyMissionTableData*> rows_;
    RowCallback rowCallback_;
};
