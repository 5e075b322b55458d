#pragma once

// The package's sprite sheets (the list "XMLDocuments/Simple_PlistResInfo.xml") and the zombies'
// walk armatures. The loading scene takes them step by step (the list and the armatures while it is
// built, the sheets as the scenes enter); loadAll takes them in one call for a program that builds
// a battle or a window without the loading scene: the simulator, the battle tests, the benchmark and
// the fuzzers.
class PackageArt {
public:
    // The sprite-sheet list of the package.
    static constexpr const char* kSheetListDocument = "XMLDocuments/Simple_PlistResInfo.xml";
    static constexpr int kArmatureCount = 27;
    // The walk armatures, in the order they are registered.
    static const char* const kArmatureFiles[kArmatureCount];

    // Reads the sprite-sheet list into the process-wide list (getPlistResInfoList); false, with the
    // parser's error logged, when it cannot be read.
    static bool readSheetList();
    // Registers the walk armatures; a file that fails is logged and skipped. Answers how many were
    // registered.
    static int registerArmatures();
    // Reads the list, loads every sheet the loading scene and the scenes after it load, in list
    // order, and registers the armatures. False (logged) when the list cannot be read; nothing is
    // loaded then.
    static bool loadAll();
};
