/*
 * Stands in for the game's stored data, clock, random numbers and log, so that odds calculations
 * can be tested with chosen inputs. A test writes the public fields, runs the code under test
 * through the interface, and then reads the same fields to see what was stored or logged. Nothing
 * changes by itself: the clock stays put until a test moves it.
 */
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "zombie/DeadProEnvironment.h"

// A scriptable world for the kill-odds engine: a map as the user-default store, a settable clock,
// and a queue of generator values (0 once the queue is empty).
class FakeDeadProEnvironment : public DeadProEnvironment {
public:
    unsigned level = 1;
    unsigned coins = 1000;
    std::map<int, int> kills;
    int spent = 0;
    int startTime = 0;
    long long clock = 1700000000;
    std::deque<long> randoms;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::vector<std::string> lines;
    int flushes = 0;

    unsigned playerLevel() const override { return level; }
    unsigned playerCoins() const override { return coins; }
    int killCount(int type) const override {
        auto it = kills.find(type);
        // A type that was never set counts as 0 kills, the same as one that was reset.
        return it == kills.end() ? 0 : it->second;
    }
    void resetKillCount(int type) override { kills[type] = 0; }
    int spendingTotal() const override { return spent; }
    int statisticsStartTime() const override { return startTime; }
    long long now() const override { return clock; }
    long nextRandom() override {
        if (randoms.empty()) return 0;
        long value = randoms.front();
        randoms.pop_front();
        return value;
    }
    int getIntegerForKey(const std::string& key, int fallback) const override {
        auto it = ints.find(key);
        // The fallback is used only for an absent key; a stored 0 is returned as 0.
        return it == ints.end() ? fallback : it->second;
    }
    void setIntegerForKey(const std::string& key, int value) override { ints[key] = value; }
    bool getBoolForKey(const std::string& key, bool fallback) const override {
        auto it = bools.find(key);
        return it == bools.end() ? fallback : it->second;
    }
    void setBoolForKey(const std::string& key, bool value) override { bools[key] = value; }
    // Stored values can be read back without it, so the counter is the only sign that a flush took
    // place.
    void flush() override { ++flushes; }
    void log(const std::string& line) override { lines.push_back(line); }

    // Looks for the text anywhere inside a line, with case respected, so a test can check one part
    // without fixing the whole message.
    bool logged(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};
