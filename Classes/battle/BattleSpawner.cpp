#include "battle/BattleSpawner.h"

#include <algorithm>
#include <cmath>

#include "app/FitScene.h"
#include "battle/GameScene.h"
#include "battle/WaveAnnouncer.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "effects/SoundManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Log.h"
#include "engine/draw/Image.h"
#include "progress/InstallationFlags.h"
#include "progress/PlayerDataNode.h"
#include "zombie/Zombie.h"

namespace {
thread_local float zombieGroupCounter = 0;  // Zombie_base_group: one number per new group
int nextGroupNumber() {
    zombieGroupCounter += 1;
    return static_cast<int>(zombieGroupCounter);
}

constexpr int kMaskWidth = 1024;
constexpr int kMaskHeight = 768;
}  // namespace

BattleSpawner::BattleSpawner(GameScene& scene, const BattleConfigTables& tables, PlayerDataNode& record,
                             int sceneId, Random random)
    : scene_(scene), tables_(tables), record_(record), sceneId_(sceneId), random_(std::move(random)) {
    waves_ = std::make_unique<BattleWaves>(
        *this, BattleWaves::Settings::fromGameSettings(GameSettingInfo::getInstance()), tables_);
    // Only the very first wave of the installation takes the scene's first queue.
    waves_->setFirstQueueForced(!InstallationFlags::firstQueueWaveDone());
    if (tables_.birthProOf(sceneId_) == nullptr)
        engine::log(engine::LogLevel::Warn, "GameScene",
                    "scene %d has no row in config/zombiebirthpro.csv: no zombie will be born", sceneId_);
}

BattleSpawner::~BattleSpawner() = default;

void BattleSpawner::step(float dt) {
    waves_->step(dt);
}

// ------------------------------------------------------------------------------------------ births

int BattleSpawner::getBirPosition() {
    const int r = drawPercent();
    int sum = 0;
    for (std::size_t i = 0; i < tables_.zombiePos.size(); ++i) {
        const int weight = tables_.zombiePos[i].weight;
        sum += weight;
        if (sum - weight <= r && r <= sum) return static_cast<int>(i);
    }
    return -1;
}

int BattleSpawner::getBirthZombieType(int sceneId) {
    const BirthPro* weights = tables_.birthProOf(sceneId);
    if (weights == nullptr) return 0;
    const int r = drawPercent();
    float sum = 0;
    for (std::size_t t = 0; t < weights->size(); ++t) {
        const float weight = (*weights)[t];
        sum += weight;
        if (sum - weight <= r && r <= sum) return static_cast<int>(t) + 1;
    }
    return 0;
}

const ZombiePos* BattleSpawner::birthRowForNewZombie() {
    if (scene_.isBossState() &&
        livingZombieCount() >= GameSettingInfo::getInstance().getInt(GameSetting::MaxZombiesWithBoss))
        return nullptr;
    if (spawningFrozen()) return nullptr;
    const int position = getBirPosition();
    if (position < 0) {
        engine::log(engine::LogLevel::Info, "GameScene", "have not BirthPosition");
        return nullptr;
    }
    return &tables_.zombiePos[static_cast<std::size_t>(position)];
}

void BattleSpawner::addNormalZombie() {
    const ZombiePos* row = birthRowForNewZombie();
    if (row == nullptr) return;
    const int type = getBirthZombieType(sceneId_);
    if (type < 1 || type > 29) return;
    addZombieAt(type, engine::Vec2(row->x, row->y), row->direction);
}

void BattleSpawner::addSpecialZombie(int zombieType) {
    const ZombiePos* row = birthRowForNewZombie();
    if (row == nullptr) return;
    addZombieAt(zombieType, engine::Vec2(row->x, row->y), row->direction);
}

Zombie* BattleSpawner::spawnAtDesign(int type, const engine::Vec2& pos, Zombie_Group_Type group, int groupNum,
                                     int dir, float birdValue, int extraPayout) {
    if (type < 1 || type > 29) {
        engine::log(engine::LogLevel::Warn, "GameScene", "zombie type %d is outside 1 to 29: not born", type);
        return nullptr;
    }
    return Zombie::createGroupZombie(static_cast<Zombie_Type>(type), &scene_,
                                     FitScene::instance()->entryToFrame(pos), group, groupNum,
                                     static_cast<Zombie_Dir_Type>(dir & 7), birdValue, extraPayout);
}

Zombie* BattleSpawner::addZombieAt(int type, const engine::Vec2& pos, int dir) {
    return spawnAtDesign(type, pos, Zombie_Group_Single, nextGroupNumber(), dir);
}

// Escort offsets (in units of the row's spacings a and b) for two, three and four escorts.
template <class Row>
void BattleSpawner::addFormation(const std::vector<Row>& rows, Zombie_Group_Type group, int factor) {
    if (spawningFrozen() || rows.empty()) return;
    const Row& row = rows[static_cast<std::size_t>(random_()) % rows.size()];
    const float a = row.spaceA, b = row.spaceB;
    std::vector<engine::Vec2> offsets;
    if (factor == 2) offsets = {{0, a}, {0, -a}};
    if (factor == 3) offsets = {{-a, b}, {-a, -b}, {a, 0}};
    if (factor == 4) offsets = {{-a, 0}, {a, 0}, {0, b}, {0, -b}};
    const int groupNum = nextGroupNumber();
    const ZombieConfigInfo* escort = tables_.zombieConfigOf(row.types[1]);
    const float birdValue = escort ? escort->deadPro : 0.0f;
    const int extra = escort ? static_cast<int>(escort->golds) * factor : 0;
    spawnAtDesign(row.types[0], engine::Vec2(row.x, row.y), group, groupNum, row.direction, birdValue, extra);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        spawnAtDesign(row.types[std::min<std::size_t>(i + 1, std::size(row.types) - 1)],
                      engine::Vec2(row.x + offsets[i].x, row.y + offsets[i].y), group, groupNum,
                      row.direction);
}

void BattleSpawner::addUncleBirdZombie2() {
    addFormation(tables_.uncleBird2, Zombie_Group_Bird2, 2);
}
void BattleSpawner::addUncleBirdZombie3() {
    addFormation(tables_.uncleBird3, Zombie_Group_Bird3, 3);
}
void BattleSpawner::addUncleBirdZombie4() {
    addFormation(tables_.uncleBird4, Zombie_Group_Bird4, 4);
}

void BattleSpawner::addZombieQueue(int subQueueId, int releaseMode) {
    const int groupNum = nextGroupNumber();
    for (const ZombieQueueConfig& row : GameConfigLoad::getInstance()->ZombieQueueConfigVec) {
        if (row.subQueueId != subQueueId) continue;
        if (releaseMode != 1 && row.releaseFlag != 0) continue;
        // The table's speeds carry the heading in their sign; the zombie takes a direction and a speed.
        const Zombie_Dir_Type dir = row.move[2] < 0 ? Zombie_Dir_Left : Zombie_Dir_Right;
        Zombie::createGroupZombie(static_cast<Zombie_Type>(row.zombieType), &scene_,
                                  FitScene::instance()->entryToFrame(engine::Vec2(row.x, row.y)),
                                  Zombie_Group_Queue, groupNum, dir, 0, 0, row.move[0], row.move[1],
                                  std::fabs(row.move[2]), std::fabs(row.move[3]), row.value4);
    }
    waves_->noteQueueReleased();
    scene_.setQueueWaveRunning(waves_->isQueueMode());
}

void BattleSpawner::endQueueWave() {
    waves_->checkWaveEnd();
    scene_.setQueueWaveRunning(waves_->isQueueMode());
}

// ------------------------------------------------------------------------------- what the waves ask

int BattleSpawner::livingZombieCount() const {
    return static_cast<int>(scene_.getZombies().size());
}

bool BattleSpawner::isLockScreenOn() const {
    return scene_.getLockScreenSpellFlag() == CrySpellOn;
}

bool BattleSpawner::isAirStrikeOn() const {
    return scene_.isAirStrikeRunning();
}

int BattleSpawner::queueZombieCount(int state) const {
    return scene_.getQueueCount(state);
}

bool BattleSpawner::spawnFormation(int kind) {
    if (spawningFrozen()) return false;
    if (kind == 2) addUncleBirdZombie2();
    if (kind == 3) addUncleBirdZombie3();
    if (kind == 4) addUncleBirdZombie4();
    return true;
}

bool BattleSpawner::spawnBoss(int zombieType) {
    // The boss that its warning announced comes at its time, however crowded the field: the crowd
    // limit of the boss state holds the ordinary flow back to make room for it. The lock screen and
    // the air strike only delay it.
    if (spawningFrozen()) return false;
    const int position = getBirPosition();
    if (position < 0) {
        engine::log(engine::LogLevel::Info, "GameScene", "have not BirthPosition");
        return true;
    }
    const ZombiePos& row = tables_.zombiePos[static_cast<std::size_t>(position)];
    addZombieAt(zombieType, engine::Vec2(row.x, row.y), row.direction);
    return true;
}

void BattleSpawner::PlayBossComingEffect(int zombieType) {
    const ZombieConfigInfo* row = tables_.zombieConfigOf(zombieType);
    if (row == nullptr || row->bossFlag < 2) return;
    scene_.setBossState(true);
    SoundManager::getInstance()->PlayBackgroundMusic(BackgroundSoundType(1), true);
    float factor = 1;
    for (const SenceInfo& scene : GameConfigLoad::getInstance()->SenceInfoVec)
        if (scene.sceneId == sceneId_) factor = scene.rewardFactor;
    WaveAnnouncer::showBossWarning(&scene_, zombieType, row->bossFlag, static_cast<int>(row->golds * factor));
}

void BattleSpawner::warnFormation(int warningKind) {
    const int k = warningKind - 16;
    int leader = 14, escort = 1;
    auto pick = [&](const auto& rows) {
        if (!rows.empty()) leader = rows.front().types[0], escort = rows.front().types[1];
    };
    if (k == 0) pick(tables_.uncleBird2);
    if (k == 1) pick(tables_.uncleBird3);
    if (k == 2) pick(tables_.uncleBird4);
    WaveAnnouncer::showFormationWarning(&scene_, warningKind, leader, escort);
}

void BattleSpawner::showQueueBanner() {
    engine::RefPtr<GameScene> battle(&scene_);
    engine::Node* banner = WaveAnnouncer::showQueueBanner(&scene_, [battle] { battle->resumeGameScene(); });
    scene_.pauseForWindow(banner);
}

void BattleSpawner::startQueueWave() {
    scene_.setQueueWaveRunning(true);
    InstallationFlags::markFirstQueueWaveDone();
    const GameSettingInfo& settings = GameSettingInfo::getInstance();
    const float speedFactor = settings.getFloat(GameSetting::FleeSpeedFactor);
    const float animFactor = settings.getFloat(GameSetting::FleeAnimFactor);
    for (const engine::RefPtr<Zombie>& zombie : scene_.getZombieSnapshot()) {
        if (zombie->getCaught() || zombie->getGroupType() == Zombie_Group_Queue) continue;
        zombie->setEscape(true);
        zombie->setSpeed(zombie->getBaseSpeed() * speedFactor);
        zombie->setSpeedY(zombie->getBaseSpeedY() * speedFactor);
        if (engine::Armature* armature = zombie->getArmature())
            armature->getAnimation()->setSpeedScale(zombie->getAniamateSpeed() * animFactor);
    }
}

float& BattleSpawner::queueWaveTimer() {
    return record_.specialWaveTimer;
}

// --------------------------------------------------------------------------------- walking, leaving

void BattleSpawner::loadWalkMask() {
    engine::RefPtr<engine::Image> image(
        engine::Image::createWithFile("background/Bg_GameScene_Single_black_white.png"));
    if (!image) {
        engine::log(engine::LogLevel::Warn, "GameScene",
                    "background/Bg_GameScene_Single_black_white.png is missing: zombies may walk anywhere");
        return;
    }
    walkMaskWidth_ = image->getWidth();
    walkMaskHeight_ = image->getHeight();
    walkMask_ = image->getData();
}

int BattleSpawner::getRGBType(const engine::Vec2& p) const {
    const engine::Vec2 design = FitScene::instance()->frameToDesign(p);
    const int x = static_cast<int>(design.x);
    const int y = static_cast<int>(design.y);
    if (x < 0 || x >= kMaskWidth || y < 0 || y >= kMaskHeight) return 1;
    const int row = kMaskHeight - 1 - y;
    if (walkMask_.empty() || x >= walkMaskWidth_ || row >= walkMaskHeight_) return 1;
    const std::size_t at = (static_cast<std::size_t>(row) * walkMaskWidth_ + x) * 4;
    if (at + 2 >= walkMask_.size()) return 1;
    return (walkMask_[at] == 0 && walkMask_[at + 1] == 0 && walkMask_[at + 2] == 0) ? 0 : 1;
}

void BattleSpawner::moveZombies(float dt) {
    removeEscapedZombies();
    if (isLockScreenOn()) return;
    for (const engine::RefPtr<Zombie>& zombie : scene_.getZombieSnapshot()) {
        if (zombie->getCaught()) continue;
        zombie->move(dt);
        zombie->setZombieZorder();
        turnAtBlackGround(*zombie);
    }
}

void BattleSpawner::turnAtBlackGround(Zombie& zombie) {
    const engine::Rect box = zombie.getZombieBoundingBox();
    const engine::Vec2 at = zombie.getZombiePosition();
    const bool leftBlocked = getRGBType(engine::Vec2(box.getMinX(), at.y)) == 0;
    const bool rightBlocked = getRGBType(engine::Vec2(box.getMaxX(), at.y)) == 0;
    if (!leftBlocked && !rightBlocked) return;
    const Zombie_Group_Type group = zombie.getGroupType();
    if (group == Zombie_Group_Queue) {
        const Zombie_Dir_Type dir = zombie.getZombieDir();
        const Zombie_Dir_Type turned = queueTurn(dir, leftBlocked, rightBlocked);
        if (turned != dir) zombie.changeDirection(turned);
        return;
    }
    if (zombie.getZombieDir() == Zombie_Dir_Down) return;
    if (group == Zombie_Group_Bird2 || group == Zombie_Group_Bird3 || group == Zombie_Group_Bird4) {
        for (const engine::RefPtr<Zombie>& member : scene_.getZombieSnapshot())
            if (member->getGroupNum() == zombie.getGroupNum()) member->changeDirection(Zombie_Dir_Down);
    } else {
        zombie.changeDirection(Zombie_Dir_Down);
    }
}

Zombie_Dir_Type BattleSpawner::queueTurn(Zombie_Dir_Type dir, bool leftBlocked, bool rightBlocked) {
    // A queue keeps its line: it turns back the way it came on the level it walks (the climb or
    // descent of a slanted march is kept), and only when the black ground lies ahead of it. One
    // walking straight up or down steps away from the blocked side.
    switch (dir) {
        case Zombie_Dir_Left:
            return leftBlocked ? Zombie_Dir_Right : dir;
        case Zombie_Dir_LeftUp:
            return leftBlocked ? Zombie_Dir_RightUp : dir;
        case Zombie_Dir_LeftDown:
            return leftBlocked ? Zombie_Dir_RightDown : dir;
        case Zombie_Dir_Right:
            return rightBlocked ? Zombie_Dir_Left : dir;
        case Zombie_Dir_RightUp:
            return rightBlocked ? Zombie_Dir_LeftUp : dir;
        case Zombie_Dir_RightDown:
            return rightBlocked ? Zombie_Dir_LeftDown : dir;
        case Zombie_Dir_Up:
        case Zombie_Dir_Down:
            if (leftBlocked == rightBlocked) return dir;
            return leftBlocked ? Zombie_Dir_Right : Zombie_Dir_Left;
    }
    return dir;
}

void BattleSpawner::removeEscapedZombies() {
    const float width = scene_.getDesignSize().width;
    for (const engine::RefPtr<Zombie>& zombie : scene_.getZombieSnapshot()) {
        if (zombie->getCaught()) continue;
        const engine::Vec2 at = zombie->getZombiePosition();
        const float own = zombie->getZombieBoundingBox().size.width;
        const int dir = zombie->getZombieDir();
        const bool headingLeft = dir == 0 || dir == 4 || dir == 5;
        const bool headingRight = dir == 1 || dir == 6 || dir == 7;
        if (at.y < 0 || (at.x < -own && headingLeft) || (at.x > width + own && headingRight)) {
            zombie->removeSelf();
            continue;
        }
        // Marching queue zombies go once every queue is out and none waits any more.
        if (zombie->getGroupType() == Zombie_Group_Queue && zombie->getInqueue() == 1 &&
            waves_->isQueueMode() && waves_->isAllQueuesReleased() && scene_.getQueueCount(0) == 0)
            zombie->removeSelf();
    }
}
