#include "minigame/LuckyWheelRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Keeps the pot within unsigned, so the cast in close loses nothing.
constexpr long long kPotCeiling = std::numeric_limits<unsigned>::max();
}

// options_ is copied before the argument is moved into weights_. Members are initialised in the
// order of their declaration, so options_ must stay declared first.
LuckyWheelRules::LuckyWheelRules(std::vector<LuckyWheelOptionInfo> options,
                                 std::vector<LuckyWheelOptionInfo> upgrades, int freeSpins, int priceStep)
    : options_(options),
      weights_(std::move(options)),
      upgrades_(std::move(upgrades)),
      freeSpins_(std::max(0, freeSpins)),
      priceStep_(std::max(0, priceStep)) {}

// Neighbouring ranges share an end point, and the earlier row wins it. With weights 10, 20 and 70,
// r = 10 gives row 0, 11 and 30 give row 1, and 31 gives row 2.
int LuckyWheelRules::drawIndex(const std::vector<LuckyWheelOptionInfo>& options, int r) {
    long long sum = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        const int weight = std::max(0, options[i].weight);
        sum += weight;
        if (weight > 0 && sum - weight <= r && r <= sum) return static_cast<int>(i);
    }
    return 0;
}

unsigned LuckyWheelRules::nextPrice() const {
    if (isNextSpinFree()) return 0;
    return static_cast<unsigned>(priceSteps_) * static_cast<unsigned>(priceStep_);
}

std::optional<int> LuckyWheelRules::startSpin(unsigned& crystals, int r) {
    if (closed_ || pending_ || options_.empty()) return std::nullopt;
    if (!isNextSpinFree()) {
        // Only paid spins raise the price. With a step of 10 they cost 10, 20, 30; a player with
        // 25 pays 10, and then 15 does not cover 20, so nothing is taken.
        const unsigned price = nextPrice();
        if (crystals < price) return std::nullopt;
        crystals -= price;
        ++priceSteps_;
    }
    ++spins_;
    int index = drawIndex(weights_, r);
    // The very first spin of an opening never starts on the multiplier (an empty pot times
    // anything is nothing): it lands on the next position instead.
    if (spins_ == 1 && options_[static_cast<size_t>(index)].optionType == kTypeMultiplier) {
        // The last position has no next one and steps back: of twelve, 4 becomes 5 and 11 becomes
        // 10.
        const int last = static_cast<int>(options_.size()) - 1;
        index = index == last ? std::max(0, last - 1) : index + 1;
    }
    pending_ = index;
    return index;
}

// Level 11 gives a bonus of 1.1, so a value of 50 turns a pot of 100 into 155. Level 0 counts as
// 1. Type kTypeNothing takes the adding branch too, so its row pays nothing only if its value is
// not above 0.
long long LuckyWheelRules::potAfter(long long pot, const LuckyWheelOptionInfo& option, unsigned playerLevel) {
    const double bonus = 1.0 + (static_cast<double>(std::max(1u, playerLevel)) - 1.0) * 0.01;
    double next = option.optionType == kTypeMultiplier
                      ? static_cast<double>(pot) * option.value * bonus
                      : static_cast<double>(pot) + static_cast<double>(std::max(0, option.value)) * bonus;
    // A tiny nudge so that 100 x 3 x 1.1 reads 330, not 329.999...
    next = std::floor(next + 1e-9);
    return static_cast<long long>(std::clamp(next, 0.0, static_cast<double>(kPotCeiling)));
}

// The prize is paid before upgrade may rewrite the same position, so it counts at its old value.
// Clearing pending_ keeps a second call from paying again.
std::vector<int> LuckyWheelRules::settle(unsigned playerLevel) {
    if (!pending_) return {};
    selected_ = *pending_;
    pending_.reset();
    const LuckyWheelOptionInfo& option = options_[static_cast<size_t>(selected_)];
    pot_ = potAfter(pot_, option, playerLevel);
    if (option.optionType == kTypeNothing || option.optionType == kTypeMultiplier) return {};
    return upgrade();
}

// Uses up a step even when no position matches or the table has no row for it. The weight is not
// copied, as the draw reads weights_.
std::vector<int> LuckyWheelRules::upgrade() {
    if (upgradeStep_ > kLastUpgradeStep) return {};
    const int step = upgradeStep_++;
    if (static_cast<size_t>(step - 1) >= upgrades_.size()) return {};
    const LuckyWheelOptionInfo& row = upgrades_[static_cast<size_t>(step - 1)];
    std::vector<int> changed;
    for (size_t i = 0; i < options_.size(); ++i) {
        if (options_[i].optionType != kUpgradeTypes[step - 1]) continue;
        options_[i].optionType = row.optionType;
        options_[i].value = row.value;
        options_[i].picture = row.picture;
        changed.push_back(static_cast<int>(i));
    }
    return changed;
}

// Must settle before the pot is read, or a turning spin's prize would be lost.
unsigned LuckyWheelRules::close(unsigned playerLevel) {
    if (closed_) return 0;
    settle(playerLevel);
    closed_ = true;
    return static_cast<unsigned>(pot_);
}

void LuckyWheelRules::setOptions(const std::vector<LuckyWheelOptionInfo>& options) {
    if (options.size() == options_.size()) options_ = options;
}

// Null until a spin has settled. It shows the position as it is now, which after an upgrade may
// differ from what was paid.
const LuckyWheelOptionInfo* LuckyWheelRules::selectedOption() const {
    if (selected_ < 0 || static_cast<size_t>(selected_) >= options_.size()) return nullptr;
    return &options_[static_cast<size_t>(selected_)];
}
