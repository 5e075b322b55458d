#pragma once

#include <map>
#include <string>

#include "zombie/DeadProEnvironment.h"

// A still world for evaluating the kill-odds engine: a chosen level, coin stock and kill count, an
// empty store, a fixed clock. Draws are never made (the report uses exact probabilities).
class EconomyEnvironment : public DeadProEnvironment {
public:
    unsigned level = 1;
    unsigned coins = 0;
    int kills = 0;

    unsigned playerLevel() const override { return level; }
    unsigned playerCoins() const override { return coins; }
    int killCount(int) const override { return kills; }
    void resetKillCount(int) override {}
    int spendingTotal() const override { return 0; }
    int statisticsStartTime() const override { return 0; }
    long long now() const override { return 0; }
    long nextRandom() override { return 0; }
    int getIntegerForKey(const std::string&, int fallback) const override { return fallback; }
    void setIntegerForKey(const std::string&, int) override {}
    bool getBoolForKey(const std::string&, bool fallback) const override { return fallback; }
    void setBoolForKey(const std::string&, bool) override {}
    void flush() override {}
    void log(const std::string&) override {}
};
