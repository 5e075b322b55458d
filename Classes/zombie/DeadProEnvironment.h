#pragma once

#include <string>

// What the kill-odds engine needs from the rest of the game: the player's record, the play
// statistics, the user-default store, the wall clock, the game-logic random generator and the log.
// The game binds it to the real singletons (GameDeadProEnvironment); tests supply their own.
class DeadProEnvironment {
public:
    virtual ~DeadProEnvironment() = default;

    // The player's level and coin balance from the save record.
    virtual unsigned playerLevel() const = 0;
    virtual unsigned playerCoins() const = 0;

    // The statistics' kill counter of a zombie type (1 to 29) and its reset.
    virtual int killCount(int zombieType) const = 0;
    virtual void resetKillCount(int zombieType) = 0;
    // The statistics' spending total (loaded from "payMoney").
    virtual int spendingTotal() const = 0;
    // The wall-clock time (Unix seconds) at which the statistics collector was created.
    virtual int statisticsStartTime() const = 0;

    // Wall-clock Unix seconds.
    virtual long long now() const = 0;
    // The next value of the game-logic generator: non-negative, below 2^31 (GameRandom).
    virtual long nextRandom() = 0;

    // The user-default store.
    virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual bool getBoolForKey(const std::string& key, bool defaultValue) const = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void flush() = 0;

    // One line of the engine log under the module "ZombieDeadProManager".
    virtual void log(const std::string& line) = 0;
};
