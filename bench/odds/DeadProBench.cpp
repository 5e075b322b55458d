// CalculateZombieDeadPro and the kill draw with every list populated at the sizes of our tables:
// 5 level ranges x 29 reward rows, 24 bonus rows, 5 + 2 + 3 rules (all active), 5 restraint rows
// and 16 kill-count decrease records. The zombie is the last decrease record's type at a level of
// the last range, so every lookup walks as far as the tables allow.
#include <benchmark/benchmark.h>

#include <string>

#include "zombie/ZombieDeadProManager.h"

namespace {

class StillEnvironment : public DeadProEnvironment {
public:
    unsigned playerLevel() const override { return 60; }
    unsigned playerCoins() const override { return 2000000; }
    int killCount(int) const override { return 12; }
    void resetKillCount(int) override {}
    int spendingTotal() const override { return 0; }
    int statisticsStartTime() const override { return 0; }
    long long now() const override { return 0; }
    long nextRandom() override { return seed_ = (seed_ * 1103515245 + 12345) & 0x7fffffff; }
    int getIntegerForKey(const std::string&, int fallback) const override { return fallback; }
    void setIntegerForKey(const std::string&, int) override {}
    bool getBoolForKey(const std::string&, bool fallback) const override { return fallback; }
    void setBoolForKey(const std::string&, bool) override {}
    void flush() override {}
    void log(const std::string&) override {}

private:
    long seed_ = 1;
};

DeadProTables ourSizes() {
    DeadProTables t;
    const int ranges[5][2] = {{1, 5}, {6, 15}, {16, 30}, {31, 50}, {51, 999}};
    for (const auto& range : ranges) {
        for (int type = 1; type <= 29; ++type) t.rewards.push_back({range[0], range[1], type, 1.5f, 0.01f});
    }
    for (int k = 1; k <= 24; ++k) t.buffs.push_back({k, k % 3 == 0 ? 0 : 1, 0.001f, 0.01f});
    auto rule = [](int buffType) {
        DeadProAIInfo r;
        r.period = 60;
        r.buffType = buffType;
        r.active = true;
        return r;
    };
    t.rules1 = {rule(5), rule(6), rule(2), rule(3), rule(4)};
    t.rules2 = {rule(7), rule(8)};
    t.rules3 = {rule(1), rule(9), rule(10)};
    for (int i = 0; i < 5; ++i) {
        t.restraints.push_back({300000 * (i + 1), i * 50, 0, -0.04f, 1500000 * (i + 1), 0, -0.04f,
                                6000000 * (i + 1), 0, -0.04f, 300});
    }
    const int decreaseTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 20};
    for (int type : decreaseTypes) {
        IncomingDecreaseInfo d;
        d.zombieType = type;
        d.resetTime = 180;
        d.minDeadPro = 0.001f;
        for (int k = 5; k < IncomingDecreaseInfo::kSteps; ++k) d.mulK[k] = -0.02f;
        t.decreases.push_back(d);
    }
    return t;
}

void BM_CalculateZombieDeadPro(benchmark::State& state) {
    StillEnvironment env;
    ZombieDeadProManager manager(env);
    manager.loadTables(ourSizes());
    for (auto* list :
         {&manager.getDeadProAIVec(), &manager.getDeadProAI2Vec(), &manager.getDeadProAI3Vec()}) {
        for (DeadProAIInfo& r : *list) r.active = true;
    }
    float k = 1.0f;
    for (auto _ : state) {
        manager.CalculateZombieDeadPro(Zombie_Type_Gold, 1.0f, k, 0.0f, 0.0f);
        benchmark::DoNotOptimize(manager.getTotalDeadPro());
        k = k < 4.0f ? k + 0.25f : 1.0f;
    }
}
BENCHMARK(BM_CalculateZombieDeadPro);

void BM_CalculateAndDraw(benchmark::State& state) {
    StillEnvironment env;
    ZombieDeadProManager manager(env);
    manager.loadTables(ourSizes());
    for (auto* list :
         {&manager.getDeadProAIVec(), &manager.getDeadProAI2Vec(), &manager.getDeadProAI3Vec()}) {
        for (DeadProAIInfo& r : *list) r.active = true;
    }
    for (auto _ : state) {
        manager.CalculateZombieDeadPro(Zombie_Type_Gold, 1.0f, 2.0f, 0.0f, 0.0f);
        benchmark::DoNotOptimize(manager.isZombieDead());
    }
}
BENCHMARK(BM_CalculateAndDraw);

}  // namespace
