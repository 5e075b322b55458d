#pragma once

#include <string>
#include <vector>

#include "respack/SheetPacker.h"

namespace respack {

struct PlistFrame {
    std::string name;
    PackedRect rect;
};

// Writes a TexturePacker property list (format 2): untrimmed, unrotated frames.
std::string writeSheetPlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName,
                            int sheetWidth, int sheetHeight);

// XML-escapes text for element content.
std::string xmlEscape(const std::string& text);

}  // namespace respack
