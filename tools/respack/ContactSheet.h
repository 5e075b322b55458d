#pragma once

#include <string>

namespace respack {

// Draws every sprite frame and stand-alone picture of the recipes (those whose name contains
// `filter`, all when empty) on a grid with its name under it, for review, and writes it as a PNG.
bool writeContactSheet(const std::string& assetsDir, const std::string& outPng, const std::string& filter,
                       std::string& error, int cell = 150, int columns = 12);

}  // namespace respack
