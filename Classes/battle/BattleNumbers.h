#pragma once

#include <string>

namespace engine {
class Node;
}

// Numbers drawn with digit pictures.
class BattleNumbers {
public:
    // The decimal digits of n as sprite frames of `frameFormat` ("BlueNum_%d.png"), each scaled
    // `scale`, `scale` x digit width apart, the first `left` points from the node's left edge.
    static engine::Node* digitRow(const char* frameFormat, long long n, float scale, float left);
};
