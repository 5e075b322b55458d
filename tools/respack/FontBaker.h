#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "respack/BuildJob.h"

namespace respack {

// Bakes an AngelCode text bitmap font (.fnt beside one PNG page) from a recipe:
//   {"file": "UIElement/Font/Font_Title.fnt", "size": 30, "fill": ["#ffffff", "#ffd24a"],
//    "outline": "#5a3000", "outlineWidth": 3, "bold": true}
// The glyphs are DejaVu Sans, printable ASCII plus a few signs the game prints (×, ·, °).
bool bakeFont(const nlohmann::json& recipe, std::vector<OutputFile>& out, std::string& error);

}  // namespace respack
