#pragma once

#include "data/ConfigRecords.h"

namespace engine {
class Sprite;
}

// One prize position of the lucky wheel: its picture on the wheel and what the position pays now
// (a copy of its table row; the zombie upgrades change its type, value and picture, never its
// weight, so the draw keeps the table's odds).
struct CurrentOption {
    engine::Sprite* sprite = nullptr;  // weak: the wheel's child
    LuckyWheelOptionInfo info;
};
