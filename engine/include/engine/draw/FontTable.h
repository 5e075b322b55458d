#pragma once
// Maps the font names the game uses to TrueType files.
//
// Built in: "Font/HanYiYaYa.TTF" is itself a packaged file; "DFPBuDingW12-GB" maps to
// "Font/DejaVuSans-Bold.ttf"; the black-body system font names ("Heiti", "STHeitiK-Medium",
// "SimHei", "黑体", "Helvetica", "Arial", "Marker Felt" and the empty name) map to
// "Font/DejaVuSans.ttf". Any other name that is itself a file is used as it is. Package files are
// read through FileUtils (so the read filter applies); when the mapped file is missing, the
// system's DejaVu Sans from fonts-dejavu is used instead, with one log line per name.

#include <map>
#include <string>
#include <vector>

namespace engine {

class FontTable {
public:
    static FontTable* getInstance();

    /// Adds or replaces a mapping (faces already opened are closed and reopened on next use).
    void setFontFile(const std::string& fontName, const std::string& file);
    /// The file `fontName` maps to (before fallback).
    std::string fileForFont(const std::string& fontName) const;
    /// The bytes of the font file for `fontName`, after fallback; empty (logged) when not even
    /// the system font can be read. `chosen` receives the file that was read.
    std::vector<unsigned char> loadFontData(const std::string& fontName, std::string* chosen = nullptr);

    /// The fallback face (DejaVu Sans of fonts-dejavu), an absolute path.
    static std::string systemFallbackFile();
    /// Back to the built-in mappings; closes the open faces.
    void reset();

private:
    FontTable();
    std::map<std::string, std::string> files_;
    std::map<std::string, bool> warned_;
};

}  // namespace engine
