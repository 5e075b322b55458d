/*
 * Draws each scene's chain of kill missions, runs one mission at a time and passes the chains to
 * and from the save block. setCurSceneId places the index just before the first open slot, and
 * getOneMission steps onto it and copies its template. From then on update advances the clock and
 * updateMissionStatus counts kills, until the mission times out or its slot is marked done. The
 * mission in play is remembered as scene id plus index, and that reference is dropped whenever the
 * chains are replaced.
 */
#include "progress/GameMissionManager.h"

#include "app/GameAssert.h"
#include "app/MTRand.h"
#include "data/GameConfigLoad.h"
#include "engine/core/Log.h"
#include "progress/DailyMissionBlock.h"
#include "progress/GameStorageManager.h"

GameMissionManager::GameMissionManager(GameStorageManager* owner) : owner_(owner) {}

const GameConfigLoad& GameMissionManager::config() const {
    return config_ != nullptr ? *config_ : *GameConfigLoad::getInstance();
}

// Without an owner the rewards are worked out for level 1 and, in playerCoins, 0 coins.
unsigned GameMissionManager::playerLevel() const {
    return owner_ != nullptr ? owner_->getGlobalCurPlayerLevel() : 1;
}

unsigned GameMissionManager::playerCoins() const {
    return owner_ != nullptr ? owner_->getGloabalCurPlayerCoins() : 0;
}

// setDailyMissions also sets the flag, so chains put in place before this call are not drawn over.
bool GameMissionManager::init() {
    if (!initialised_) createDailyMission();
    return true;
}

// Level 5, base 100, 1000 coins, factor 0.5 and scale 2 give (105 + 500) x 2 = 1210. The test
// against zero is written in negated form so that NaN also ends as 0.
unsigned GameMissionManager::calculateReward(const MissionTemplate& mission, unsigned level, unsigned coins) {
    float reward = static_cast<float>(level) + static_cast<float>(mission.base);
    reward = reward + static_cast<float>(coins) * mission.coinFactor;
    reward = reward * mission.scale;
    // A negative or absurd row must not turn into a wrapped or undefined conversion.
    if (!(reward > 0.0f)) return 0;
    // The cap comes before the cast because converting a float beyond the unsigned range is
    // undefined.
    if (reward >= static_cast<float>(kRewardCap)) return kRewardCap;
    return static_cast<unsigned>(reward);
}

// Leaves curSceneId_ and curIndex_ alone, so setCurSceneId has to run again to find the first open
// slot of the new chain.
void GameMissionManager::createDailyMission() {
    forgetSlot();
    dailyMissions_.clear();
    const unsigned level = playerLevel();
    const unsigned coins = playerCoins();
    const GameConfigLoad& cfg = config();
    for (const SenceInfo& scene : cfg.SenceInfoVec) {
        std::vector<MissionState> chain;
        chain.reserve(kRingCount);
        for (int ring = 1; ring <= kRingCount; ++ring) {
            // The map is keyed by ring number, 1 to 15. A skipped ring shortens the chain, so a
            // slot's index equals ring - 1 only while no ring is missing.
            const auto found = cfg.MissionTemplateMap.find(ring);
            if (found == cfg.MissionTemplateMap.end() || found->second.empty()) {
                // The table must provide all 15 rings; the chain goes on without this one.
                engine::log(engine::LogLevel::Error, "GameMissionManager", "Can not find mission huan_id:%d",
                            ring);
                gameAssertFailed("GameMissionManager", __FILE__, __func__, __LINE__);
                continue;
            }
            const std::vector<MissionTemplate>& rows = found->second;
            // The empty check above keeps size() - 1 from wrapping round to the largest unsigned
            // value.
            const MissionTemplate& row = rows[urand(0, static_cast<unsigned>(rows.size() - 1))];
            MissionState slot;
            slot.missionId = static_cast<uint32_t>(row.id);
            // A provisional figure: getOneMission computes the reward again from the level and
            // coins held when the mission is taken up.
            slot.reward = calculateReward(row, level, coins);
            chain.push_back(slot);
        }
        dailyMissions_[static_cast<uint32_t>(scene.sceneId)] = std::move(chain);
    }
    initialised_ = true;
}

std::vector<MissionState>* GameMissionManager::chainOf(uint32_t sceneId) {
    const auto found = dailyMissions_.find(sceneId);
    return found == dailyMissions_.end() ? nullptr : &found->second;
}

const std::vector<MissionState>* GameMissionManager::chainOf(uint32_t sceneId) const {
    const auto found = dailyMissions_.find(sceneId);
    return found == dailyMissions_.end() ? nullptr : &found->second;
}

// Looks the slot up afresh on each call instead of keeping a pointer, which would dangle once a
// chain is replaced. Callers should not hold the result across createDailyMission or
// setDailyMissions.
MissionState* GameMissionManager::getMissionState() {
    if (!hasSlot_) return nullptr;
    std::vector<MissionState>* chain = chainOf(slotSceneId_);
    if (chain == nullptr || slotIndex_ < 0 || slotIndex_ >= static_cast<int>(chain->size())) return nullptr;
    return &(*chain)[static_cast<size_t>(slotIndex_)];
}

const MissionState* GameMissionManager::getMissionState() const {
    return const_cast<GameMissionManager*>(this)->getMissionState();
}

void GameMissionManager::forgetSlot() {
    hasSlot_ = false;
    slotSceneId_ = 0;
    slotIndex_ = -1;
    playing_ = false;
}

// With slots 0 and 1 done and slot 2 open the index becomes 1, and getOneMission then steps to 2.
// A chain whose first slot is open gives -1. The mission already in play keeps its own scene id
// and index.
void GameMissionManager::setCurSceneId(unsigned sceneId) {
    curSceneId_ = sceneId;
    const std::vector<MissionState>* chain = chainOf(sceneId);
    if (chain == nullptr) return;
    for (size_t i = 0; i < chain->size(); ++i) {
        if (!(*chain)[i].isDone) {
            curIndex_ = static_cast<int>(i) - 1;
            return;
        }
    }
    // Every slot done: the index stays where it was.
}

// Slots carry just the template id, so the rows of every ring are searched; the first match in map
// order wins.
const MissionTemplate* GameMissionManager::findTemplate(uint32_t id) const {
    for (const auto& ring : config().MissionTemplateMap) {
        for (const MissionTemplate& row : ring.second) {
            if (static_cast<uint32_t>(row.id) == id) return &row;
        }
    }
    return nullptr;
}

void GameMissionManager::getOneMission(bool /*retry*/) {
    const unsigned level = playerLevel();
    const unsigned coins = playerCoins();
    // A failed mission restarts on the same slot with the template already copied; only its reward
    // is recomputed. Otherwise the next slot of the current scene is taken.
    if (failed_ != 0.0f) {
        if (MissionState* slot = getMissionState()) {
            slot->reward = calculateReward(curTemplate_, level, coins);
        }
        playing_ = true;
        elapsed_ = 0.0f;
        timedOut_ = 0.0f;
        failed_ = 0.0f;
    } else {
        std::vector<MissionState>* chain = chainOf(curSceneId_);
        const int last = chain == nullptr ? -1 : static_cast<int>(chain->size()) - 1;
        // With 15 slots last is 14: from index 13 the step goes to 14, and from 14 the else branch
        // reports the chain finished.
        if (chain != nullptr && curIndex_ < last) {
            ++curIndex_;
            hasSlot_ = true;
            slotSceneId_ = curSceneId_;
            slotIndex_ = curIndex_;
            MissionState& slot = (*chain)[static_cast<size_t>(curIndex_)];
            if (const MissionTemplate* row = findTemplate(slot.missionId)) {
                curTemplate_ = *row;
            } else {
                engine::log(engine::LogLevel::Warn, "GameMissionManager",
                            "mission %u of scene %u is not in config/missionconfig.csv; keeping the previous "
                            "mission's targets",
                            slot.missionId, curSceneId_);
            }
            slot.reward = calculateReward(curTemplate_, level, coins);
            playing_ = true;
            elapsed_ = 0.0f;
            timedOut_ = 0.0f;
        } else if (chain != nullptr) {
            // Stays set until clear() resets it; entering another scene does not.
            allDone_ = true;
        } else {
            engine::log(engine::LogLevel::Warn, "GameMissionManager",
                        "scene %u has no mission chain; draw the chains before the battle", curSceneId_);
        }
    }
    // Counting begins at zero for a new mission and for a retry, so kill counts read from the save
    // file do not carry into the attempt.
    if (MissionState* slot = getMissionState()) {
        for (uint32_t& kills : slot->killCount) kills = 0;
    }
}

void GameMissionManager::update(float dt) {
    if (!playing_ || timedOut_ != 0.0f) return;
    elapsed_ += dt;
    // The limit itself is still in time: with a limit of 60, 60.0 seconds plays on and 60.1 times
    // out. A template with id 0 has no limit. playing_ stays true after a time-out, but the clock
    // stands still until getOneMission.
    if (curTemplate_.id != 0 && elapsed_ > static_cast<float>(curTemplate_.timeLimit)) timedOut_ = 1.0f;
}

// Does not look at playing_: completion resets elapsed_ to 0, so the full limit is returned
// afterwards.
float GameMissionManager::getMissionLeftTime() const {
    if (timedOut_ != 0.0f) return 0.0f;
    return static_cast<float>(curTemplate_.timeLimit) - elapsed_;
}

void GameMissionManager::updateMissionStatus(Zombie_Type type) {
    MissionState* slot = getMissionState();
    if (!playing_ || timedOut_ != 0.0f || slot == nullptr) return;
    // Suppose the targets are two kills of type 3 and one of type 5, the last target being empty.
    // Two type 3 kills leave the second target short; a type 5 kill then completes the mission.
    // Targets with a count of zero or less are met from the start, and two targets naming the same
    // type both advance on one kill.
    bool complete = true;
    for (int t = 0; t < kMissionTargetCount; ++t) {
        const uint32_t needed =
            curTemplate_.targetCount[t] > 0 ? static_cast<uint32_t>(curTemplate_.targetCount[t]) : 0;
        if (curTemplate_.targetType[t] == static_cast<int>(type) && slot->killCount[t] < needed) {
            ++slot->killCount[t];
            slot->killFlag[t] = 1;
        }
        if (slot->killCount[t] < needed) complete = false;
    }
    // The slot reference is kept, so getMissionState still returns the finished slot and its
    // reward.
    if (complete) {
        slot->isDone = true;
        playing_ = false;
        elapsed_ = 0.0f;
        timedOut_ = 0.0f;
    }
}

bool GameMissionManager::isSenceHasMisssion() const {
    const std::vector<MissionState>* chain = chainOf(curSceneId_);
    if (chain == nullptr) return false;
    for (const MissionState& slot : *chain) {
        if (!slot.isDone) return true;
    }
    return false;
}

// The id is that of the template last taken up, not of the scene's first open slot.
unsigned GameMissionManager::getMisstionID() const {
    return isSenceHasMisssion() ? static_cast<unsigned>(curTemplate_.id) : 0;
}

void GameMissionManager::setZombiesDieFlag(unsigned char index, unsigned char value) {
    MissionState* slot = getMissionState();
    if (slot == nullptr || index >= kMissionTargetCount) return;
    slot->killFlag[index] = value;
}

// The chains and the initialised flag survive, so a later init() draws nothing new.
void GameMissionManager::clear() {
    curSceneId_ = 0;
    curIndex_ = -1;
    forgetSlot();
    curTemplate_ = MissionTemplate();
    allDone_ = false;
    elapsed_ = 0.0f;
    timedOut_ = 0.0f;
    failed_ = 0.0f;
}

void GameMissionManager::saveDailyMission(WorldPacket& packet) const {
    DailyMissionBlock::write(packet, dailyMissions_);
}

void GameMissionManager::loadDailyMission(WorldPacket& packet) {
    // read() builds the whole map before setDailyMissions is entered, which is why an exception
    // leaves the old chains in place.
    setDailyMissions(DailyMissionBlock::read(packet));
}

void GameMissionManager::setDailyMissions(DailyMissionMap missions) {
    forgetSlot();
    dailyMissions_ = std::move(missions);
    initialised_ = true;
}
