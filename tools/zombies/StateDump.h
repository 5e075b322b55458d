#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

// The state report of the desktop game: what `--dump`, the script's "dump" and "until" steps read
// (fields in docs/automation.md), and the state hash over everything that decides the game's future.
class StateDump {
public:
    // One touchable control as the dump lists it.
    struct Button {
        std::string name;
        float x = 0, y = 0, w = 0, h = 0;  // bounding box in design points, origin bottom left
        bool enabled = true;
        float centreX() const { return x + w / 2; }
        float centreY() const { return y + h / 2; }
    };

    // The whole report at this moment: time, frame, scene, player, windows, buttons, the sections
    // the subsystems added (the battle) and the hash.
    static nlohmann::json build(std::uint64_t frame, double time);

    // What a tap can reach now: named nodes, visible and running, under the layers the touch router
    // would offer a touch to (only the top modal layer while one is up), their centre inside the
    // design and not covered by a layer before them in the router's order. Nothing while a scene
    // transition runs (touches are off then).
    static std::vector<Button> reachableButtons();

    // The running scene's state name: "loading", "main", "select", "battle", or "none" before the
    // game's first scene; during a fade, the scene being left.
    static std::string sceneName();

    // What reads badly on the screen now (the dump's `layout`): one object per fault.
    static nlohmann::json layoutFaults();

    // SHA-256 (hex) of the game state that decides its future; equal for equal states.
    static std::string hash();
    // The material the hash is computed over (for finding what differs between two runs).
    static nlohmann::json hashMaterial();
};
