#pragma once

#include <optional>
#include <vector>

#include "data/ConfigRecords.h"

// The lucky wheel's bookkeeping, apart from its pictures: the twelve positions and what they pay
// now, free spins and the rising crystal price, the prize draw, the coin pot and the zombie
// upgrades. The wheel layer animates what these answer.
//
// A spin is two steps: startSpin draws and charges, settle adds the prize to the pot once the
// wheel has stopped. Closing settles a spin still turning, so a prize that was paid for is kept,
// and pays the pot once.
class LuckyWheelRules {
public:
    // Option types of the wheel table.
    static constexpr int kTypeNothing = 0;
    static constexpr int kTypeMultiplier = 21;
    // The zombie types upgraded at steps 1 to 5, in that order.
    static constexpr int kUpgradeTypes[5] = {4, 5, 6, 14, 7};
    static constexpr int kLastUpgradeStep = 5;

    LuckyWheelRules(std::vector<LuckyWheelOptionInfo> options, std::vector<LuckyWheelOptionInfo> upgrades,
                    int freeSpins, int priceStep);

    // The first row i whose weight range [S - w(i), S] holds r (1..100), S the running sum of the
    // weights; 0 when none does or the table is empty. Rows of weight 0 never qualify unless r
    // meets the range's single point, which the running sum of earlier rows already holds.
    static int drawIndex(const std::vector<LuckyWheelOptionInfo>& options, int r);

    // Crystals the next spin costs: 0 while free spins are left.
    unsigned nextPrice() const;
    bool isNextSpinFree() const { return spins_ < freeSpins_; }
    int freeSpinsLeft() const { return spins_ < freeSpins_ ? freeSpins_ - spins_ : 0; }
    bool canAfford(unsigned crystals) const { return isNextSpinFree() || crystals >= nextPrice(); }

    // Starts a spin with the draw r (1..100): charges a paid spin from `crystals` and answers the
    // prize index; nothing (and nothing charged) when a spin is turning, the wheel is closed or
    // the crystals fall short.
    std::optional<int> startSpin(unsigned& crystals, int r);
    bool isSpinning() const { return pending_.has_value(); }
    // The position the turning wheel will stop on; -1 when none turns.
    int getPending() const { return pending_.value_or(-1); }

    // The stopped wheel's prize goes into the pot with the level bonus; a coin prize then upgrades
    // the zombie positions one step. Answers the positions whose option changed. Nothing when no
    // spin is turning.
    std::vector<int> settle(unsigned playerLevel);

    // Closes the wheel: settles a turning spin and answers the pot to pay, once (0 after that).
    unsigned close(unsigned playerLevel);
    bool isClosed() const { return closed_; }

    long long getPot() const { return pot_; }
    int getSpins() const { return spins_; }
    int getSelected() const { return selected_; }
    int getUpgradeStep() const { return upgradeStep_; }
    const std::vector<LuckyWheelOptionInfo>& getOptions() const { return options_; }
    // Replaces what the positions pay (type, value, picture; the draw keeps the table's weights).
    // Ignored unless it has one row per position.
    void setOptions(const std::vector<LuckyWheelOptionInfo>& options);
    const LuckyWheelOptionInfo* selectedOption() const;

    // The pot after a prize of `option` at `playerLevel`: a multiplier multiplies it, anything else
    // adds its value, both with the level bonus of (level - 1) percent, truncated.
    static long long potAfter(long long pot, const LuckyWheelOptionInfo& option, unsigned playerLevel);

private:
    std::vector<int> upgrade();

    std::vector<LuckyWheelOptionInfo> options_;
    std::vector<LuckyWheelOptionInfo> weights_;  // the table as loaded: the draw uses its weights
    std::vector<LuckyWheelOptionInfo> upgrades_;
    int freeSpins_ = 0;
    int priceStep_ = 0;
    int priceSteps_ = 1;
    int spins_ = 0;
    int selected_ = -1;
    int upgradeStep_ = 1;
    long long pot_ = 0;
    std::optional<int> pending_;
    bool closed_ = false;
};
