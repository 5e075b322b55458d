#pragma once

#include <string>

namespace respack {

// Composes a still of a battle from the package's pictures at their game sizes: the scene
// background, zombies on their birth rows (bosses among them), the plant on its plinth, bullets,
// bursts, a coin drop and the head-up pieces. A review picture: does the set read as one game?
bool writeBattlePreview(const std::string& assetsDir, const std::string& outPng, int sceneId,
                        std::string& error);

}  // namespace respack
