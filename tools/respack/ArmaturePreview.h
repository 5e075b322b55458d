#pragma once

#include <string>

namespace respack {

// Draws every walk armature of the recipes in four poses of its walk, posed the way
// engine/docs/armature-format.md describes (bone transforms, pivots, linear key frames), on a
// ground line, and writes the grid as a PNG: the review picture of the armatures.
bool writeArmaturePreview(const std::string& assetsDir, const std::string& outPng, std::string& error);

}  // namespace respack
