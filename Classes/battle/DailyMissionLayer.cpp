#include "battle/DailyMissionLayer.h"

#include <algorithm>

#include "engine/core/CreateHelper.h"

#include "battle/DailyMissionTableData.h"
#include "data/GameConfigLoad.h"
#include "data/GameStringManager.h"
#include "progress/GameStorageManager.h"
#include "ui/GameBaseDataSource.h"
#include "ui/UiKit.h"

using namespace engine;

namespace {

constexpr int kTitleStringId = 191;
constexpr unsigned kRowsPerView = 4;

// Scans the templates of every ring, since the map is not keyed by mission id. The result points
// into the config's own map and must not be freed; an unknown id gives null.
const MissionTemplate* findMission(uint32_t id) {
    for (const auto& ring : GameConfigLoad::getInstance()->MissionTemplateMap)
        for (const MissionTemplate& m : ring.second)
            if (static_cast<uint32_t>(m.id) == id) return &m;
    return nullptr;
}

}  // namespace

DailyMissionLayer* DailyMissionLayer::create(int actType, const Vec2& point) {
    return engine::createWith<DailyMissionLayer>(
        [&](DailyMissionLayer& window) { return window.init(actType, point); });
}

bool DailyMissionLayer::init(int actType, const Vec2& point) {
    if (!GameLayerBase::init()) return false;
    const char* title = GameStringManager::getInstance()->getStringByID(kTitleStringId);
    // The title may be null, and building a std::string from null is undefined, hence the empty
    // text.
    if (!windowsUniversalInitNormal(actType, true, true, std::string(title != nullptr ? title : ""), false,
                                    point))
        return false;
    const Size size = getContentSize();
    const Size view(size.width - UiKit::points(80), size.height - UiKit::points(130));
    return windowsVerticalTable(true, true, view, Vec2(UiKit::points(40), UiKit::points(40)), 5);
}

bool DailyMissionLayer::fillingVerticalTableDataSource() {
    verticalTableDataSource = GameBaseDataSource::create("", "", kRowsPerView, 1);
    if (!verticalTableDataSource) return false;
    GameStorageManager* storage = GameStorageManager::getInstance();
    const auto& chains = storage->getMissionManager()->getDailyMissions();
    const auto& names = storage->getSceneNameAndBossData();
    // rows_ holds plain pointers without a reference of its own, so a refill must start by
    // dropping the old ones.
    rows_.clear();
    for (const SenceInfo& scene : GameConfigLoad::getInstance()->getSenceInfoVec()) {
        DailyMissionTableData::Values values;
        values.sceneId = scene.sceneId;
        // Scene ids count from 1, so scene 3 reads entry 2. An id of 0 wraps to a huge index,
        // fails the range check and falls back to the name in the scene table.
        const size_t nameIndex = static_cast<size_t>(scene.sceneId - 1);
        values.sceneName = nameIndex < names.size() && !names[nameIndex].sceneName.empty()
                               ? names[nameIndex].sceneName
                               : scene.name;
        if (auto chain = chains.find(static_cast<uint32_t>(scene.sceneId)); chain != chains.end()) {
            for (const MissionState& slot : chain->second) {
                // The first slot not yet done is the open mission; the break below stops later
                // slots from replacing it. With no open slot, ring stays 0 and the row shows the
                // finished text.
                if (slot.isDone) continue;
                if (const MissionTemplate* mission = findMission(slot.missionId)) {
                    values.ring = mission->ring;
                    values.targetType = mission->targetType[0];
                    // Clamped before the cast, because -1 would turn into 4294967295.
                    values.count = static_cast<unsigned>(std::max(0, mission->targetCount[0]));
                    values.kills = slot.killCount[0];
                    values.reward = slot.reward;
                }
                break;
            }
        }
        DailyMissionTableData* row = DailyMissionTableData::create(values);
        row->setHandler(this);
        // The size is read before the row is pushed, so the data index and the place in rows_
        // agree: 0, 1, 2 and so on.
        verticalTableDataSource->AddData(static_cast<unsigned>(rows_.size()), row);
        rows_.push_back(row);
    }
    return true;
}

void DailyMissionLayer::touchWindowsVerticalTable(TableView*, TableBaseData* data) {
    auto* row = dynamic_cast<DailyMissionTableData*>(data);
    // Calling an empty std::function throws, so a tap without a callback set is ignored.
    if (row != nullptr && rowCallback_) rowCallback_(row->getValues().sceneId);
}
