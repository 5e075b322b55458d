#pragma once

#include <string>

#include "ui/TableBaseData.h"

// One row of the challenge-mission list: a scene's icon and name, the head of its open mission's
// first target, that target's kills "%d/%d" and the mission's reward; a scene whose chain is
// finished shows "All done".
class DailyMissionTableData : public TableBaseData {
public:
    struct Values {
        int sceneId = 0;
        std::string sceneName;
        int ring = 0;        // the open mission's number; 0 when the chain is finished
        int targetType = 0;  // zombie type of its first target
        unsigned kills = 0;
        unsigned count = 0;
        unsigned reward = 0;
    };

    static DailyMissionTableData* create(const Values& values);
    engine::Node* getItem(const engine::Size& cellSize) override;
    const Values& getValues() const { return values_; }
    // The texts the row shows, in reading order.
    std::string killText() const;

private:
    friend class engine::CreateAccess;
    DailyMissionTableData() = default;
    Values values_;
};
