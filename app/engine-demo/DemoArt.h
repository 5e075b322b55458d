#pragma once
// Draws the demo's pictures at start-up and writes them, with the sprite-sheet property list and
// the bitmap font, into a folder: "demo-sheet.png" + "demo-sheet.plist" (TexturePacker format 2,
// with a rotated and a trimmed frame), "demo-font.png" + "demo-font.fnt" (AngelCode text).

#include <string>

class DemoArt {
public:
    /// Writes every file into `folder` (with a trailing '/'). False when a file cannot be written.
    static bool writeAll(const std::string& folder);

private:
    static bool writeSheet(const std::string& folder);
    static bool writeBitmapFont(const std::string& folder);
};
