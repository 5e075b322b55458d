#pragma once

#include "zombie/DeadProEnvironment.h"

// The kill-odds engine's view of the running game: the save record (GameStorageManager), the play
// statistics (GameDataCollectMangager), the engine's user-default store, clock and log, and the
// game-logic generator GameRandom (seeded by the battle). Holds no state: each call reaches the
// calling thread's singletons.
class GameDeadProEnvironment : public DeadProEnvironment {
public:
    static GameDeadProEnvironment& shared();

    unsigned playerLevel() const override;
    unsigned playerCoins() const override;
    int killCount(int zombieType) const override;
    void resetKillCount(int zombieType) override;
    int spendingTotal() const override;
    int statisticsStartTime() const override;
    long long now() const override;
    long nextRandom() override;
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool getBoolForKey(const std::string& key, bool defaultValue) const override;
    void setBoolForKey(const std::string& key, bool value) override;
    void flush() override;
    void log(const std::string& line) override;
};
