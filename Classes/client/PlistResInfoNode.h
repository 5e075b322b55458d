#pragma once

#include <string>
#include <vector>

// One entry of the sprite-sheet list "XMLDocuments/Simple_PlistResInfo.xml", in file order.
struct PlistResInfoNode {
    int resId = 0;      // kept, not used
    int sceneMask = 0;  // bit 0 loading scene, bit 1 main menu, bit 2 battle
    std::string resName;
    int resType = 0;
    std::string plistFile;
    std::string textureFile;
};

// The scene-mask bits.
inline constexpr int kPlistMaskLoading = 1;
inline constexpr int kPlistMaskMainAndBattle = 6;

namespace tinyxml2 {
class XMLElement;
}

// The entries under `root`, one per child element in order: its first six child elements by
// position (their names are not checked) are resId, sceneMask, resName, resType, plistFile and
// textureFile; missing fields stay empty, numbers that are not numbers give 0.
std::vector<PlistResInfoNode> parsePlistResInfoList(const tinyxml2::XMLElement* root);

// The process-wide list, filled by PackageArt::readSheetList (the loading scene's LoadPlistConfigFile).
std::vector<PlistResInfoNode>& getPlistResInfoList();

// Loads every listed sheet whose mask shares a bit with `mask` into the sprite-frame cache; a sheet
// that fails is logged and skipped (its frames are missing, everything else still works).
void loadSpriteSheets(int mask);
