#include "battle/BattleWaves.h"

#include <cstdlib>

#include "app/GameRandom.h"
#include "data/GameSettingInfo.h"

BattleWaves::Settings BattleWaves::Settings::fromGameSettings(const GameSettingInfo& gs) {
    Settings s;
    auto positive = [](float value, float fallback) { return value > 0 ? value : fallback; };
    s.maxZombies = static_cast<int>(positive(static_cast<float>(gs.getInt(GameSetting::MaxZombies)), 14));
    s.normalInterval = positive(gs.getFloat(GameSetting::NormalZombieInterval), 1.2f);
    s.maxWithBoss = gs.getInt(GameSetting::MaxZombiesWithBoss);
    s.queuePeriod = static_cast<float>(gs.getInt(GameSetting::QueueWavePeriod));
    // The two-, three- and four-zombie formations: lowest and highest interval.
    constexpr GameSetting kFormationBounds[3][2] = {
        {GameSetting::Bird2MinInterval, GameSetting::Bird2MaxInterval},
        {GameSetting::Bird3MinInterval, GameSetting::Bird3MaxInterval},
        {GameSetting::Bird4MinInterval, GameSetting::Bird4MaxInterval},
    };
    for (int k = 0; k < 3; ++k) {
        s.formationBounds[k][0] = gs.getInt(kFormationBounds[k][0]);
        s.formationBounds[k][1] = gs.getInt(kFormationBounds[k][1]);
    }
    s.randomBossBounds[0] = gs.getInt(GameSetting::RandomBossMinInterval);
    s.randomBossBounds[1] = gs.getInt(GameSetting::RandomBossMaxInterval);
    return s;
}

// The host is kept by reference and must outlive this object. First intervals are drawn here, so
// the generator has to be seeded before construction for a run to repeat.
BattleWaves::BattleWaves(BattleWaveHost& host, const Settings& settings, const BattleConfigTables& tables)
    : host(host), settings(settings), queueGroups(tables.queueGroups) {
    for (const RegularZombie& row : tables.regularBosses)
        regularBosses.push_back({row.zombieType, row.lowest, row.highest,
                                 BattleConfigLoad::drawInterval(row.lowest, row.highest), 0, false});
    // Duplicates are kept, so a type listed twice is twice as likely to be picked.
    for (const RandomZombie& row : tables.randomBosses) randomBosses.push_back(row.zombieType);
    for (const ZombieQueueInSenceConfig& row : tables.queuesInScene) sceneQueues.push_back(row.queueId);
    formationIntervals[0] = tables.formationInterval2;
    formationIntervals[1] = tables.formationInterval3;
    formationIntervals[2] = tables.formationInterval4;
    randomBossInterval = tables.randomBossInterval;
    formationHasRows[0] = !tables.uncleBird2.empty();
    formationHasRows[1] = !tables.uncleBird3.empty();
    formationHasRows[2] = !tables.uncleBird4.empty();
}

// Moves the clock, not the interval: with an interval of 60 and 5 seconds asked for, the clock
// becomes 55. That is already past the warning point of 50, so the warning comes on the next
// ordinary step unless it was given before.
bool BattleWaves::setDueIn(Arrival arrival, float seconds) {
    switch (arrival) {
        case Arrival::RegularBoss:
            if (regularBosses.empty()) return false;
            regularBosses.front().elapsed = static_cast<float>(regularBosses.front().interval) - seconds;
            return true;
        case Arrival::RandomBoss:
            if (randomBosses.empty()) return false;
            randomBossTimer = static_cast<float>(randomBossInterval) - seconds;
            return true;
        case Arrival::Formation2:
        case Arrival::Formation3:
        case Arrival::Formation4: {
            const int k = static_cast<int>(arrival) - static_cast<int>(Arrival::Formation2);
            if (!formationHasRows[k]) return false;
            formationTimers[k] = static_cast<float>(formationIntervals[k]) - seconds;
            return true;
        }
    }
    return false;
}

BattleWaves::Phase BattleWaves::getPhase() const {
    // The order matters: the banner and stopped flags stay set throughout an announced wave, so
    // the later phase has to be tested first.
    if (queueMode) return Phase::Queue;
    if (queueBannerShown) return Phase::Banner;
    if (normalFlowStopped) return Phase::Stopped;
    return Phase::Ordinary;
}

const char* BattleWaves::getPhaseName() const {
    switch (getPhase()) {
        case Phase::Ordinary:
            return "ordinary";
        case Phase::Stopped:
            return "stopped";
        case Phase::Banner:
            return "banner";
        case Phase::Queue:
            return "queue";
    }
    return "ordinary";
}

void BattleWaves::step(float dt) {
    // During a wave all these clocks stand still and go on afterwards from where they stopped.
    if (!queueMode) {
        normalTimer += dt;
        for (float& timer : formationTimers) timer += dt;
        randomBossTimer += dt;
        for (RegularBoss& boss : regularBosses) boss.elapsed += dt;
        // A lock screen or air strike holds back only the wave clock; the boss and formation
        // clocks run on.
        if (!host.isLockScreenOn() && !host.isAirStrikeOn()) host.queueWaveTimer() += dt;
    }
    // Runs before the ordinary flow, so a stop or wave that begins in this frame already blocks
    // births in it. On a full field the clocks still run, and overdue arrivals come once there is
    // room.
    stepQueueWave(dt);
    if (host.livingZombieCount() < settings.maxZombies && !queueMode && !normalFlowStopped)
        stepOrdinaryFlow();
}

void BattleWaves::stepQueueWave(float dt) {
    if (!sceneQueues.empty() && !queueMode) {
        const float timer = host.queueWaveTimer();
        const float period = settings.queuePeriod;
        // With a period of 240, births stop at 237, the banner shows at 239.5 and the wave starts
        // at 240. A forced first wave skips the first two stages.
        if (timer >= period - 3.0f && !queueBannerShown && !firstQueueForced) normalFlowStopped = true;
        if (timer >= period - 0.5f && !queueBannerShown && !firstQueueForced) {
            // Stays set until the wave ends, so the banner is ordered once per wave.
            queueBannerShown = true;
            host.showQueueBanner();
            return;  // the banner stands the battle still; the wave starts once it has gone
        }
        if (timer >= period) startWave();
    }
    if (!queueMode) return;
    for (ActiveQueue& queue : activeQueues) {
        // The lock screen also delays queues that are not yet out.
        if (!host.isLockScreenOn()) queue.elapsed += dt;
        if (queue.elapsed >= queue.row.interval && !queue.released) {
            queue.elapsed = 0;
            queue.released = true;
            host.releaseQueue(queue.row.subQueueId, static_cast<int>(queue.row.releaseMode));
        }
    }
    // Must stay after the loop, because ending the wave clears the list being walked.
    checkWaveEnd();
}

void BattleWaves::startWave() {
    queueMode = true;
    host.queueWaveTimer() = 0;
    activeQueues.clear();
    queuesReleased = 0;
    allQueuesReleased = false;
    if (firstQueueForced) {
        currentQueueId = sceneQueues.front();
        firstQueueForced = false;
    } else {
        currentQueueId = sceneQueues[static_cast<std::size_t>(GameRandom::next()) % sceneQueues.size()];
    }
    for (const ZombieQueueGroupConfig& row : queueGroups)
        if (row.queueId == currentQueueId) activeQueues.push_back({row, 0, false});
    host.startQueueWave();
}

// This class does not call it: the host has to, once for each queue, or a wave with rows cannot
// end.
void BattleWaves::noteQueueReleased() {
    ++queuesReleased;
    allQueuesReleased = queuesReleased >= static_cast<int>(activeQueues.size());
}

void BattleWaves::checkWaveEnd() {
    if (!queueMode) return;
    // A wave whose queue id has no rows has nothing to wait for.
    if (!activeQueues.empty() && !allQueuesReleased) return;
    if (host.queueZombieCount(0) + host.queueZombieCount(1) > 0) return;
    queueMode = false;
    queueBannerShown = false;
    normalFlowStopped = false;
    allQueuesReleased = false;
    queuesReleased = 0;
    activeQueues.clear();
    // The next period counts from the end of this wave, not from its start.
    host.queueWaveTimer() = 0;
}

void BattleWaves::stepOrdinaryFlow() {
    if (normalTimer >= settings.normalInterval) {
        host.spawnNormalZombie();
        normalTimer = 0;
    }
    for (RegularBoss& boss : regularBosses) {
        if (boss.elapsed >= static_cast<float>(boss.interval) - kWarningLead && !boss.warned) {
            boss.warned = true;
            host.warnBoss(boss.type);
        }
        if (boss.elapsed >= static_cast<float>(boss.interval) && host.spawnBoss(boss.type)) {
            boss.warned = false;
            boss.elapsed = 0;
            boss.interval = BattleConfigLoad::drawInterval(boss.lowest, boss.highest);
        }
    }
    if (!randomBosses.empty()) {
        if (randomBossTimer >= static_cast<float>(randomBossInterval) - kWarningLead && !randomBossWarned) {
            randomBossWarned = true;
            randomBossIndex =
                static_cast<int>(static_cast<std::size_t>(GameRandom::next()) % randomBosses.size());
            host.warnBoss(randomBosses[randomBossIndex]);
        }
        if (randomBossTimer >= static_cast<float>(randomBossInterval) &&
            host.spawnBoss(randomBosses[randomBossIndex])) {
            randomBossWarned = false;
            randomBossTimer = 0;
            randomBossInterval =
                BattleConfigLoad::drawInterval(settings.randomBossBounds[0], settings.randomBossBounds[1]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        const float interval = static_cast<float>(formationIntervals[k]);
        if (formationTimers[k] >= interval - kWarningLead && !formationWarned[k] && formationHasRows[k]) {
            formationWarned[k] = true;
            host.warnFormation(16 + k);
        }
        if (formationTimers[k] >= interval && host.spawnFormation(k + 2)) {
            formationWarned[k] = false;
            formationTimers[k] = 0;
            formationIntervals[k] = BattleConfigLoad::drawInterval(settings.formationBounds[k][0],
                                                                   settings.formationBounds[k][1]);
        }
    }
}
