#include "progress/GameStorageManager.h"

#include <algorithm>
#include <cstdlib>

#include "ZombiesConfig.h"
#include "app/Sha256.h"
#include "app/WorldPacket.h"
#include "data/GameConfigLoad.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/core/XmlDocument.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/AtomicFile.h"
#include "progress/DigestedFile.h"
#include "progress/PlayerDataFile.h"
#include "progress/ProgressEnv.h"

// Joined to the writable folder to form the save path. Under another name existing saves would
// count as missing and players would start anew.
const char* s_PlayerDataFile_flist = "PlayerDataFile.flist";

namespace {

std::unique_ptr<GameStorageManager>& sharedSlot() {
    // Statics are destroyed in the reverse order of their construction: the services the exit save
    // uses are made to exist first, so they are still there when the instance saves at exit.
    static const bool servicesFirst = [] {
        PlatformUtility::host();
        engine::FileUtils::getInstance();
        TalkingDataThread::getInstance();
        // libcrypto registers its clean-up at exit on first use; the exit save hashes the file.
        Sha256::hex("", 0);
        return true;
    }();
    (void)servicesFirst;
    static engine::ScopedSlot<std::unique_ptr<GameStorageManager>> instance;
    return instance.get();
}

// A negative up-time would wrap to a huge unsigned number, so anything below 1 is stored as 0.
unsigned hostUpTime() {
    const int upTime = PlatformUtility::GetSystemUptime();
    return upTime > 0 ? static_cast<unsigned>(upTime) : 0u;
}

unsigned hexValue(const HexData& value) {
    return static_cast<unsigned>(value.getInt());
}

}  // namespace

// Creates the instance without loading anything; until init() succeeds, SavePlayerData returns
// false.
GameStorageManager* GameStorageManager::getInstance() {
    std::unique_ptr<GameStorageManager>& slot = sharedSlot();
    if (!slot) slot = std::make_unique<GameStorageManager>();
    return slot.get();
}

// The destructor saves a loaded record. A later getInstance makes a fresh manager that needs
// init() again.
void GameStorageManager::destroyInstance() {
    sharedSlot().reset();
}

GameStorageManager::GameStorageManager()
    : fileName(s_PlayerDataFile_flist), missionManager(std::make_unique<GameMissionManager>(this)) {
    // Both times start at the current up-time, so a new player's first file already holds usable
    // values.
    const unsigned upTime = hostUpTime();
    record_.offlineTime = upTime;
    record_.loginTime = upTime;
}

GameStorageManager::~GameStorageManager() {
    // A run whose load failed holds starting values, and saving those would replace the player's
    // real file.
    if (loaded) SavePlayerData();
}

// Call it before init(), which draws the chains from this configuration. The mission manager gets
// the same pointer, so both read one scene table; the pointed-to object is not copied and must
// outlive them.
void GameStorageManager::setConfig(const GameConfigLoad* config) {
    config_ = config;
    missionManager->setConfig(config);
}

// Has to come before init(): LoadPlayerData fixes savePath_, and later saves go there whatever the
// folder is by then.
void GameStorageManager::setSaveFolder(const std::string& folder) {
    saveFolder_ = folder;
}

const GameConfigLoad& GameStorageManager::config() const {
    return config_ != nullptr ? *config_ : *GameConfigLoad::getInstance();
}

// Adds the slash only where it is missing, so "/data/save" and "/data/save/" lead to the same
// file. An empty result means there is no folder or no name, and callers must check for it.
std::string GameStorageManager::getFilePath(const char* name) const {
    std::string folder = saveFolder_.empty() ? ProgressEnv::writableFolder() : saveFolder_;
    if (folder.empty() || name == nullptr || *name == '\0') return {};
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

bool GameStorageManager::init() {
    if (!loaded) {
        initWallTime_ = ProgressEnv::wallTime();
        // The order matters. Chains must exist before LoadPlayerData, because a new player's file
        // is written with them and a file without a mission block keeps them. After a failure the
        // next init() runs the loading steps again, but does not redraw the chains.
        loaded =
            missionManager->init() && LoadPlayerData() && LoadGameHelpData() && LoadSceneNameAndBossData();
    }
    // Refreshed on every call, even when loading failed. SavePlayerData and the unlock check both
    // take their upper bound from sceneCount.
    sceneCount = static_cast<unsigned>(config().SenceInfoVec.size());
    updateHasUnlockAllSceneTag();
    return loaded;
}

// --- load, create, save -------------------------------------------------------------------------

bool GameStorageManager::LoadPlayerData() {
    const std::string path = getFilePath(fileName.c_str());
    if (path.empty()) {
        engine::log(engine::LogLevel::Error, "GameStorageManager",
                    "no writable folder is set; the record cannot be loaded or saved");
        return false;
    }
    damagedCopyPath_.clear();
    savePath_ = path;
    const DigestedFile file(path);
    const DigestedFile::Copy current = file.readCurrent();
    switch (current.state) {
        case DigestedFile::State::Missing:
            // A damaged copy was set aside and the save after it never happened: the backup holds
            // the record.
            if (loadBackup(file)) {
                engine::log(engine::LogLevel::Warn, "GameStorageManager",
                            "no save file at %s: loaded the previous save from %s (%u coins, level %u)",
                            path.c_str(), file.backupPath().c_str(), getGloabalCurPlayerCoins(),
                            getGlobalCurPlayerLevel());
                return writeFile(path, true);
            }
            engine::log(engine::LogLevel::Info, "GameStorageManager",
                        "no save file at %s: a new player starts", path.c_str());
            return CreateNewPlayerDataFile(path.c_str());
        case DigestedFile::State::Unreadable:
            engine::log(engine::LogLevel::Error, "GameStorageManager",
                        "%s; the file is left as it is and nothing will be saved this run: fix its "
                        "permissions and restart",
                        current.error.c_str());
            return false;
        default:
            break;
    }

    PlayerDataFile::Parsed parsed;
    std::string why;
    if (current.state == DigestedFile::State::Damaged) {
        why = "its digest is not in " + file.digestListPath() + ": it changed after it was written";
    } else {
        parsed = PlayerDataFile::parse(current.bytes, zombies::config::kResourceKey, record_);
        if (!parsed.ok) why = parsed.error;
    }
    if (why.empty()) {
        takeRecord(parsed);
        logLoaded(parsed, current.bytes.size(), path);
        return true;
    }

    std::string error;
    const std::string aside = AtomicFile::moveAside(path, ".damaged", error);
    if (aside.empty()) {
        engine::log(engine::LogLevel::Error, "GameStorageManager",
                    "the save file %s does not load (%s) and %s; it is left as it is and nothing will be "
                    "saved this run",
                    path.c_str(), why.c_str(), error.c_str());
        return false;
    }
    damagedCopyPath_ = aside;
    if (loadBackup(file)) {
        engine::log(engine::LogLevel::Error, "GameStorageManager",
                    "the save file does not load (%s); kept it as %s and loaded the previous save from %s "
                    "(%u coins, level %u)",
                    why.c_str(), aside.c_str(), file.backupPath().c_str(), getGloabalCurPlayerCoins(),
                    getGlobalCurPlayerLevel());
        return writeFile(path, true);
    }
    engine::log(engine::LogLevel::Error, "GameStorageManager",
                "the save file does not load (%s); kept it as %s and started a new record (savetool "
                "check shows what is wrong)",
                why.c_str(), aside.c_str());
    return CreateNewPlayerDataFile(path.c_str());
}

bool GameStorageManager::loadBackup(const DigestedFile& file) {
    const DigestedFile::Copy backup = file.readBackup();
    if (backup.state != DigestedFile::State::Good) return false;
    PlayerDataFile::Parsed parsed =
        PlayerDataFile::parse(backup.bytes, zombies::config::kResourceKey, record_);
    if (!parsed.ok) return false;
    takeRecord(parsed);
    return true;
}

void GameStorageManager::takeRecord(PlayerDataFile::Parsed& parsed) {
    record_ = parsed.record;
    record_.loginTime = hostUpTime();
    if (parsed.hasMissions) missionManager->setDailyMissions(std::move(parsed.missions));
}

void GameStorageManager::logLoaded(const PlayerDataFile::Parsed& parsed, size_t fileBytes,
                                   const std::string& path) const {
    if (fileBytes == 0) {
        engine::log(engine::LogLevel::Warn, "GameStorageManager",
                    "the save file %s is empty: starting with a new player's record", path.c_str());
    } else if (parsed.kind == PlayerDataFile::Kind::Legacy) {
        engine::log(
            engine::LogLevel::Info, "GameStorageManager",
            "loaded an old-format save file (%zu bytes, %u coins); the next save converts it to version %d",
            fileBytes, getGloabalCurPlayerCoins(), PlayerDataFile::kCurrentVersion);
    } else {
        engine::log(
            engine::LogLevel::Info, "GameStorageManager",
            "loaded save file version %d: %u coins, %u crystals, level %u, %zu cards, %zu mission chains%s",
            parsed.version, getGloabalCurPlayerCoins(), getGlobalCurPlayerCrystals(),
            getGlobalCurPlayerLevel(), record_.specialSkillInfos.size(),
            missionManager->getDailyMissions().size(), parsed.hasMissions ? "" : " (freshly drawn)");
    }
}

bool GameStorageManager::writeFile(const std::string& path, bool withCards) {
    const std::vector<uint8_t> bytes = PlayerDataFile::build(record_, missionManager->getDailyMissions(),
                                                             zombies::config::kResourceKey, withCards);
    std::string error;
    if (!DigestedFile(path).replace(bytes, error)) {
        engine::log(engine::LogLevel::Error, "GameStorageManager",
                    "save failed, the previous file is kept: %s (check the free space and permissions of the "
                    "writable folder)",
                    error.c_str());
        return false;
    }
    return true;
}

bool GameStorageManager::CreateNewPlayerDataFile(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    // Writes at once, without cards, so that the next start finds a file.
    const bool written = writeFile(path, false);
    allScenesUnlocked = false;
    // Sent only after a successful write. If the write failed, the next start would find no file
    // again and report the same player's coins a second time.
    if (written) sendNewPlayerReward();
    return written;
}

void GameStorageManager::sendNewPlayerReward() {
    WorldPacket packet(TalkingDataThread::OpRewardVirtualCurrency, 32);
    // The amount goes first, as a double, and the text second; the receiver has to read them in
    // that order.
    packet << static_cast<double>(getGloabalCurPlayerCoins()) << "100";
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

bool GameStorageManager::SavePlayerData() {
    // Covers the time before init() as well as a failed load.
    if (!loaded) return false;
    // The path found at load: the exit save must not depend on services that may be gone.
    const std::string path = savePath_.empty() ? getFilePath(fileName.c_str()) : savePath_;
    if (path.empty()) return false;

    const int64_t now = ProgressEnv::wallTime();
    // Clears unlock times that have run out; 0 means no time point. With a limit of 100 and a
    // point of 1000, a save at 1099 keeps it and one at 1100 clears it. Scene 0 is left out, and
    // the second bound keeps a long scene table from running past the array.
    for (unsigned i = 1; i < sceneCount && i < static_cast<unsigned>(kMaxSceneCount); ++i) {
        int64_t& point = record_.bufferSceneUnlockTimePoint[i];
        if (point != 0 && now - point >= gnSceneRemainingTime) point = 0;
    }
    // Stamped before the file is built, so the saved record carries the moment of this save.
    record_.offlineTime = hostUpTime();
    return writeFile(path, true);
}

// --- record accessors ---------------------------------------------------------------------------

unsigned GameStorageManager::getGloabalCurPlayerCoins() const {
    return hexValue(record_.coins);
}
void GameStorageManager::setGlobalCurPlayerCoins(unsigned coins) {
    record_.coins = coins;
}
unsigned GameStorageManager::getGloabalCurPlayerExp() const {
    return hexValue(record_.exp);
}
void GameStorageManager::setGlobalCurPlayerExp(unsigned exp) {
    record_.exp = exp;
}
unsigned GameStorageManager::getGlobalCurPlayerLevel() const {
    return hexValue(record_.level);
}
void GameStorageManager::setGlobalCurPlayerLevel(unsigned level) {
    record_.level = level;
}
unsigned GameStorageManager::getGlobalCurPlayerCrystals() const {
    return hexValue(record_.crystals);
}
void GameStorageManager::setGlobalCurPlayerCrystals(unsigned crystals) {
    record_.crystals = crystals;
}
unsigned GameStorageManager::getGlobalCurPlayerSceneUnlockWeaponMani() const {
    return hexValue(record_.sceneUnlockWeaponMani);
}
void GameStorageManager::setGlobalCurPlayerSceneUnlockWeaponMani(unsigned mani) {
    record_.sceneUnlockWeaponMani = mani;
}
unsigned GameStorageManager::getOfflineTime() const {
    return hexValue(record_.offlineTime);
}
void GameStorageManager::setOfflineTime(unsigned upTime) {
    // Holds only until the next save, which stamps the current up-time over it.
    record_.offlineTime = upTime;
}
unsigned GameStorageManager::getLoginTime() const {
    return hexValue(record_.loginTime);
}
void GameStorageManager::setLoginTime(unsigned upTime) {
    record_.loginTime = upTime;
}
unsigned GameStorageManager::getGlobalCurPlayerAirPlaneAttackSkill() const {
    // Has no setter: the two card methods below keep it equal to the number of cards.
    return hexValue(record_.airPlaneAttackSkill);
}

int GameStorageManager::getGlobalCurSceneWeaponID(int scene) const {
    // Takes an index from 0 to 49. The 0 returned outside that range is not one of the plant types
    // 1 to 6.
    if (scene < 0 || scene >= kMaxSceneCount) return 0;
    return record_.curSceneWeaponID[static_cast<size_t>(scene)];
}

void GameStorageManager::setGlobalCurSceneWeaponID(int scene, int weapon) {
    if (scene < 0 || scene >= kMaxSceneCount) {
        engine::log(engine::LogLevel::Warn, "GameStorageManager",
                    "scene index %d is outside the record's 50 scenes; the weapon choice is not kept", scene);
        return;
    }
    record_.curSceneWeaponID[static_cast<size_t>(scene)] = weapon;
}

void GameStorageManager::addSpecialSkillInfoToVec(unsigned type, unsigned value, unsigned mani,
                                                  unsigned useCurMani) {
    // New cards go to the back, and the count is copied to airPlaneAttackSkill after each change.
    record_.specialSkillInfos.emplace_back(type, value, mani, useCurMani);
    record_.airPlaneAttackSkill = static_cast<unsigned>(record_.specialSkillInfos.size());
}

// Removes the oldest card, so cards are used up in the order they were added. With no cards left
// the count is simply set to 0 again.
void GameStorageManager::deleteSpecialSkillInfoFromVec() {
    if (!record_.specialSkillInfos.empty())
        record_.specialSkillInfos.erase(record_.specialSkillInfos.begin());
    record_.airPlaneAttackSkill = static_cast<unsigned>(record_.specialSkillInfos.size());
}

void GameStorageManager::queueBattleReport(BattleSummary report) {
    auto& queue = record_.battleReports;
    if (queue.size() >= static_cast<size_t>(kMaxQueuedBattleReports)) {
        // Long offline play: the newest battles say more about the game as it is played now.
        engine::log(engine::LogLevel::Warn, "GameStorageManager",
                    "%d battle reports wait for the server; dropping the oldest (%s)",
                    kMaxQueuedBattleReports, queue.front().id.c_str());
        queue.erase(queue.begin());
    }
    queue.push_back(std::move(report));
}

bool GameStorageManager::forgetBattleReport(const std::string& id) {
    auto& queue = record_.battleReports;
    auto it = std::find_if(queue.begin(), queue.end(), [&](const BattleSummary& r) { return r.id == id; });
    if (it == queue.end()) return false;
    queue.erase(it);
    return true;
}

// Starts from true and lets the first scene without an unlock time refute it. With 12 scenes it
// checks indexes 1 to 9 and 11; scene 0 and index 10 do not count. With no more than one scene the
// tag stays true. The result is a snapshot, so call this again after the time points change.
void GameStorageManager::updateHasUnlockAllSceneTag() {
    allScenesUnlocked = true;
    const unsigned last = std::min(sceneCount, static_cast<unsigned>(kMaxSceneCount));
    for (unsigned i = 1; i < last; ++i) {
        if (i == 10) continue;
        if (record_.bufferSceneUnlockTimePoint[i] == 0) {
            allScenesUnlocked = false;
            return;
        }
    }
}

Zombie_Type GameStorageManager::getZombieTypeByID(int id) {
    if (id >= Zombie_Type_Child && id <= Zombie_Type_XiXueGui) return static_cast<Zombie_Type>(id);
    return Zombie_Type_Normal;
}

float GameStorageManager::getZomieDropCoinMani(Zombie_Type type, unsigned level) const {
    // The type is matched by position, not by a column. With rows for levels 1 to 5 followed by
    // rows for 6 to 10, type 3 at level 7 skips the first group and takes the third row of the
    // second. Overlapping level ranges would shift that count.
    int seen = 0;
    for (const DeadProAndRewardInfo& row : config().DeadProAndRewardVec) {
        // Widened to a signed type that holds both sides: comparing int with unsigned directly
        // would turn a negative bound into a huge number.
        const long long lowest = row.minLevel;
        const long long highest = row.maxLevel;
        if (static_cast<long long>(level) < lowest || static_cast<long long>(level) > highest) continue;
        if (++seen == static_cast<int>(type)) return row.rewardFactor;
    }
    engine::log(engine::LogLevel::Warn, "GameStorageManager",
                "config/deaproandrewardconfig.csv has no row for zombie type %d at level %u (it needs one "
                "row per type, in type order, for every level range); the kill pays nothing",
                static_cast<int>(type), level);
    return 0.0f;
}

// --- help documents -----------------------------------------------------------------------------

namespace {

constexpr const char* kNormalZombieDoc = "XMLDocuments/GameHelpXMLs/NormalZombieInfo.xml";
constexpr const char* kSpecialZombieDoc = "XMLDocuments/GameHelpXMLs/SpecialZombieInfo.xml";
constexpr const char* kSkillDoc = "XMLDocuments/GameHelpXMLs/SkillIntroductionInfo.xml";
constexpr const char* kWeaponDoc = "XMLDocuments/GameHelpXMLs/WeaponIntroductionInfo.xml";
constexpr const char* kSceneNameAndBossDoc = "XMLDocuments/SceneNameAndBoss.xml";

// The child elements of one row, by position, as texts ("" past the last child).
class RowCells {
public:
    explicit RowCells(const tinyxml2::XMLElement* row) {
        // A child without text still adds an empty cell, so the cells after it keep their
        // positions.
        for (const tinyxml2::XMLElement* cell = row->FirstChildElement(); cell != nullptr;
             cell = cell->NextSiblingElement()) {
            const char* text = cell->GetText();
            cells_.emplace_back(text != nullptr ? text : "");
        }
    }
    const std::string& text(size_t index) const {
        // A static string gives the returned reference something lasting to refer to when the
        // index is past the last cell.
        static const std::string empty;
        return index < cells_.size() ? cells_[index] : empty;
    }
    // atoi yields 0 for empty or non-numeric text, and the mapping helpers then turn that 0 into
    // their default.
    int number(size_t index) const { return std::atoi(text(index).c_str()); }

private:
    std::vector<std::string> cells_;
};

// Calls `takeRow` for every row of the document; false when it does not load.
template <typename TakeRow>
bool forEachRow(const char* name, TakeRow takeRow) {
    tinyxml2::XMLDocument doc;
    if (engine::XmlDocument::loadFile(doc, name) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = doc.RootElement();
    // A document whose root has no children still counts as loaded, just with no rows.
    if (root == nullptr) return false;
    for (const tinyxml2::XMLElement* row = root->FirstChildElement(); row != nullptr;
         row = row->NextSiblingElement()) {
        // The cells live only for the duration of this call, so takeRow has to copy what it wants
        // to keep.
        takeRow(RowCells(row));
    }
    return true;
}

int skillKindOf(int value) {
    return value >= 1 && value <= 5 ? value : 1;
}

Weapon_Type weaponOf(int value) {
    return value >= 1 && value <= 6 ? static_cast<Weapon_Type>(value) : Weapon_Type_Garlic;
}

Zombie_Type bossOf(int value) {
    // The boss types are not contiguous: 13 and 21 to 29 pass, while 20 becomes Zombie_Type_None.
    if (value == Zombie_Type_Giant || (value >= Zombie_Type_DaLiShen && value <= Zombie_Type_XiXueGui)) {
        return static_cast<Zombie_Type>(value);
    }
    return Zombie_Type_None;
}

}  // namespace

bool GameStorageManager::LoadGameHelpData() {
    // All four lists are emptied first, so a repeated init() does not append the rows twice.
    // Loading stops at the first document that fails and leaves the later lists empty. The false
    // result also keeps loaded unset, which blocks saving for the run.
    normalZombieInfos_.clear();
    specialZombieInfos_.clear();
    skillInfos_.clear();
    weaponInfos_.clear();
    const bool normal = forEachRow(kNormalZombieDoc, [this](const RowCells& row) {
        // The braces fill the struct in declaration order, so the cell positions here and the
        // field order in GameHelpInfo.h must change together.
        normalZombieInfos_.push_back(
            {getZombieTypeByID(row.number(0)), row.text(1), row.number(2), row.text(3)});
    });
    if (!normal) return false;
    const bool special = forEachRow(kSpecialZombieDoc, [this](const RowCells& row) {
        specialZombieInfos_.push_back({getZombieTypeByID(row.number(0)), row.text(1), row.number(2),
                                       row.text(3), row.text(4), row.text(5)});
    });
    if (!special) return false;
    const bool skills = forEachRow(kSkillDoc, [this](const RowCells& row) {
        skillInfos_.push_back({skillKindOf(row.number(0)), row.text(1), row.number(2), row.text(3)});
    });
    if (!skills) return false;
    return forEachRow(kWeaponDoc, [this](const RowCells& row) {
        weaponInfos_.push_back({weaponOf(row.number(0)), row.text(1), row.text(2), row.text(3)});
    });
}

bool GameStorageManager::LoadSceneNameAndBossData() {
    sceneNameAndBoss_.clear();
    const bool loadedDoc = forEachRow(kSceneNameAndBossDoc, [this](const RowCells& row) {
        // A row carries no scene number; its place in the document decides the scene. Inserting or
        // dropping a row shifts the name and boss of every scene after it.
        sceneNameAndBoss_.push_back({row.text(0), bossOf(row.number(1))});
    });
    if (!loadedDoc)
        engine::log(engine::LogLevel::Error, "GameStorageManager", "Cannot load the SceneNameAndBoss file!");
    return loadedDoc;
}

AchievementRules& GameStorageManager::getAchievements() {
    if (!achievements_) achievements_ = std::make_unique<AchievementRules>(record_, config().AchievementVec);
    return *achievements_;
}
