#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Node;
}
class GameScene;

// The low-balance gift: when the balance falls to twice the cost of the cheapest weapon of the
// battle or below, a count-down of setting 32 seconds runs beside the weapon; at its end the battle
// credits max(1, that cost / 15) coins and the statistics' gained gold grows by setting 33. It then
// may start again. It steps with the battle (it stands still while the battle is paused).
class LowBalanceCountDown : public engine::Ref {
public:
    static LowBalanceCountDown* create(GameScene* scene);
    bool init(GameScene* scene);

    void step(float dt);
    bool isRunning() const { return running_; }
    float getLeft() const { return left_; }
    // The digit frames of the seconds shown now, most significant first (empty when not running).
    const std::vector<std::string>& getDigitFrames() const { return digitFrames_; }
    // The coins of one gift for a cheapest weapon of `cost`.
    static unsigned giftFor(unsigned cost) { return cost / 15 > 0 ? cost / 15 : 1; }

    LowBalanceCountDown() = default;

private:
    void start();
    void finish();
    void showDigit(int n);

    GameScene* scene_ = nullptr;
    bool running_ = false;
    float left_ = 0;
    int shown_ = 0;
    engine::Node* digit_ = nullptr;
    std::vector<std::string> digitFrames_;
};
