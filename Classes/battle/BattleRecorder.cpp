#include "battle/BattleRecorder.h"

#include <algorithm>
#include <cstring>

#include "ZombiesConfig.h"
#include "app/FitScene.h"
#include "app/GameSeed.h"
#include "app/MTRand.h"
#include "battle/Bullet.h"
#include "battle/GameScene.h"
#include "data/BattleSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SingletonScope.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Sprite.h"
#include "engine/services/UserDefault.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/PlayerDataFile.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieDeadProManager.h"

namespace {

using Kind = BattleRecord::InputKind;

// After every update of the frame: the digest sees the frame's end state.
constexpr int kTickPriority = 1 << 30;

// FNV-1a over the bytes of each value, 64 bits.
struct Fold {
    std::uint64_t h;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ULL;
        }
    }
    template <class T>
    void value(T v) {
        bytes(&v, sizeof v);
    }
};

BattleRecord::Randoms randomsNow() {
    return {GameSeed::lrand48State(), MTRand::getInstance().getState()};
}

void installRandoms(const BattleRecord::Randoms& r) {
    GameSeed::setLrand48State(r.lrand48);
    MTRand::getInstance().setState(r.mt);
}

}  // namespace

BattleRecorder& BattleRecorder::getInstance() {
    static engine::ScopedSlot<BattleRecorder*> slot;
    return slot.instance([] { return new BattleRecorder(); });
}

void BattleRecorder::forget() {
    reset();
    record_.reset();
    replay_.reset();
    lastFinished_.reset();
    finished_ = nullptr;
    account_ = nullptr;
}

void BattleRecorder::stopWatching() {
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->unscheduleUpdate(this);
    director->getTouchDispatcher()->setObserver(nullptr);
}

void BattleRecorder::reset() {
    if (battle_ != nullptr || frames_ > 0) stopWatching();
    battle_ = nullptr;
    frames_ = 0;
    digest_ = 1469598103934665603ULL;
    checkpoints_.clear();
    kills_ = biggest_ = 0;
    leftWith_.reset();
    windowsAbove_ = 0;
    touchesKept_.clear();
    watched_.clear();
    counted_.clear();
}

void BattleRecorder::battleBuilding(int sceneId) {
    reset();
    if (replay_) return;
    GameStorageManager* storage = GameStorageManager::getInstance();
    BattleRecord record;
    record.build = zombies::config::kVersion;
    record.account = account_ ? account_() : "0";
    record.sceneId = sceneId;
    BattleRecord::Start& start = record.start;
    start.save =
        PlayerDataFile::build(storage->getPlayerData(), storage->getMissionManager()->getDailyMissions(),
                              zombies::config::kResourceKey);
    start.defaults = engine::UserDefault::getInstance()->contents();
    start.odds = ZombieDeadProManager::getInstance()->captureState();
    start.statistics = GameDataCollectMangager::getInstance()->getCounters();
    start.wallSeconds = engine::Clock::wallNow();
    start.upTimeSeconds = engine::Clock::upTime();
    start.mani = CurrentMani;
    const engine::Size frame = FitScene::instance()->getRealSize();
    start.frameWidth = static_cast<int>(frame.width);
    start.frameHeight = static_cast<int>(frame.height);
    record_ = std::move(record);
}

void BattleRecorder::battleSeeded() {
    if (replay_)
        installRandoms(replay_->start.built);
    else if (record_)
        record_->start.built = randomsNow();
}

void BattleRecorder::battleEntered(GameScene& battle) {
    if (battle_ == &battle) return;
    if (!replay_ && !record_) return;
    battle_ = &battle;
    if (replay_)
        installRandoms(replay_->start.entered);
    else
        record_->start.entered = randomsNow();
    const std::string& account = replay_ ? replay_->account : record_->account;
    Fold seed{digest_};
    seed.bytes(account.data(), account.size());
    digest_ = seed.h;
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->scheduleUpdate(this, kTickPriority, false, [this](float dt) { tick(dt); });
    if (record_)
        director->getTouchDispatcher()->setObserver(
            [this](engine::TouchDispatcher::Reported what, int id, const engine::Vec2& at) {
                using Reported = engine::TouchDispatcher::Reported;
                const Kind kind = what == Reported::Began   ? Kind::TouchDown
                                  : what == Reported::Moved ? Kind::TouchMove
                                  : what == Reported::Ended ? Kind::TouchUp
                                                            : Kind::TouchCancel;
                noteInput(kind, id, at);
            });
}

void BattleRecorder::tick(float dt) {
    if (battle_ == nullptr) return;
    ++frames_;
    if (record_) {
        auto& runs = record_->frames;
        if (!runs.empty() && runs.back().seconds == dt)
            ++runs.back().count;
        else
            runs.push_back({1, dt});
    }
    noteCatches();
    digest_ = foldFrame(digest_, *battle_);
    if (frames_ % BattleRecord::kCheckpointFrames == 0) checkpoints_.push_back(digest_);
}

// Every zombie of the list is watched until it leaves it (a caught one leaves within the frame of
// its catch), and counted the first time it is seen caught.
void BattleRecorder::noteCatches() {
    const auto& zombies = battle_->getZombies();
    for (const engine::RefPtr<Zombie>& z : zombies) watched_.emplace(z.get(), z);
    for (auto it = watched_.begin(); it != watched_.end();) {
        Zombie* z = it->first;
        if (z->getCaught() && counted_.insert(z).second) {
            ++kills_;
            biggest_ = std::max<unsigned long long>(
                biggest_, static_cast<unsigned long long>(std::max(0, z->getPayout())));
        }
        const bool present = std::any_of(zombies.begin(), zombies.end(),
                                         [z](const engine::RefPtr<Zombie>& q) { return q.get() == z; });
        if (present) {
            ++it;
        } else {
            counted_.erase(z);
            it = watched_.erase(it);
        }
    }
}

std::uint64_t BattleRecorder::foldFrame(std::uint64_t digest, GameScene& battle) {
    Fold f{digest};
    f.value(GameStorageManager::getInstance()->getGloabalCurPlayerCoins());
    f.value(battle.getSpentCoins());
    f.value(battle.getWonCoins());
    f.value(CurrentMani);
    f.value(battle.getWeaponMani());
    for (const engine::RefPtr<Zombie>& z : battle.getZombies()) {
        const engine::Vec2 p = z->getZombiePosition();
        f.value(static_cast<int>(z->getZombieType()));
        f.value(p.x);
        f.value(p.y);
        f.value(static_cast<int>(z->getState()));
    }
    for (const engine::RefPtr<Bullet>& b : battle.getBullets()) {
        if (const engine::Sprite* picture = b->getSpriteBullet()) {
            const engine::Vec2 p = picture->getPosition();
            f.value(p.x);
            f.value(p.y);
        }
    }
    return f.h;
}

void BattleRecorder::noteInput(BattleRecord::InputKind kind, int touchId, const engine::Vec2& at) {
    if (!record_ || battle_ == nullptr) return;
    using Kind = BattleRecord::InputKind;
    const bool touch = kind == Kind::TouchDown || kind == Kind::TouchMove || kind == Kind::TouchUp ||
                       kind == Kind::TouchCancel;
    if (touch) {
        // A touch that began under a window of the layers above is the window's, to its end.
        if (kind == Kind::TouchDown) {
            if (windowsAbove_ > 0) return;
            touchesKept_.insert(touchId);
        } else if (touchesKept_.count(touchId) == 0) {
            return;
        } else if (kind != Kind::TouchMove) {
            touchesKept_.erase(touchId);
        }
    }
    record_->inputs.push_back({frames_, kind, touchId, at.x, at.y});
}

void BattleRecorder::windowOpened() {
    ++windowsAbove_;
}

void BattleRecorder::windowClosed(bool answered) {
    windowsAbove_ = std::max(0, windowsAbove_ - 1);
    if (answered) noteInput(BattleRecord::InputKind::WindowClosed);
}

BattleRecord::Outcome BattleRecorder::outcomeNow() const {
    BattleRecord::Outcome out;
    out.frames = frames_;
    if (battle_ != nullptr) {
        out.spent = battle_->getSpentCoins();
        out.won = battle_->getWonCoins();
    }
    out.kills = kills_;
    out.biggestCatch = biggest_;
    out.digest = digest_;
    return out;
}

void BattleRecorder::battleLeaving(GameScene& battle) {
    if (battle_ != &battle) return;
    // A drop that landed since the account last looked counts now, as the battle's report counts it.
    battle.getRules().noteBalance();
    if (replay_) {
        leftWith_ = outcomeNow();
        stopWatching();
        return;
    }
    if (!record_) return;
    noteInput(BattleRecord::InputKind::Leave);
    record_->checkpoints = checkpoints_;
    record_->outcome = outcomeNow();
    lastFinished_ = std::move(record_);
    finishedBy_ = &battle;
    record_.reset();
    stopWatching();
    battle_ = nullptr;
    // The zombies watched for their catches go with their battle, not with the next one.
    watched_.clear();
    counted_.clear();
    if (finished_) finished_(*lastFinished_);
}

std::optional<BattleRecord> BattleRecorder::takeFinished(const GameScene& battle) {
    if (finishedBy_ != &battle || !lastFinished_) return std::nullopt;
    finishedBy_ = nullptr;
    std::optional<BattleRecord> out = std::move(lastFinished_);
    lastFinished_.reset();
    return out;
}

void BattleRecorder::battleGone(GameScene& battle) {
    if (finishedBy_ == &battle) finishedBy_ = nullptr;
    if (battle_ != &battle) return;
    record_.reset();
    reset();
}

void BattleRecorder::startReplay(const BattleRecord& record) {
    reset();
    record_.reset();
    replay_ = record;
}

void BattleRecorder::stopReplay() {
    reset();
    replay_.reset();
}
