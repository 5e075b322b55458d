#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The lock pictures of the unlock windows' cells: the purple lock of a step that cannot be paid
// yet, the red light blinking over it when it can, and the falling lock of an unlock.
class UnlockLock {
public:
    // A lock for a cell: purple, or purple and red cross-fading forever when `affordable`.
    static engine::Node* create(bool affordable);
    // The lock jumps up 200 points, falls 900 growing to twice its size, and is removed.
    static void fall(engine::Node* lock);
    // Blinks `node` three times (the cell asked for).
    static void blink(engine::Node* node);
};
