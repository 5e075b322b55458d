#pragma once

#include <string>

namespace respack {

// Draws one stand-alone picture of the recipes (the game's icon, "Icon-144.png") at another size,
// for the desktop's icon theme: a PNG of size x size pixels, or, when `out` ends in ".svg", the
// same drawing as scalable SVG. The recipe is drawn at its own size and scaled, so every size
// shows the same picture.
bool writeIcon(const std::string& assetsDir, const std::string& picture, const std::string& out, int size,
               std::string& error);

}  // namespace respack
