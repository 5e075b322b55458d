#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

// The loading scene's check of the package against its manifest (PackageManifest), and the message
// box that tells the player. A damaged file is named in one log line each; the game goes on with
// what still loads (a sheet whose bytes changed may still decode, or its pictures stay missing).
// The loading scene shows the box once per run and waits for the player's OK before the menu, where
// the menu's own windows would cover it.
class PackageCheck {
public:
    // Checks every listed file, once per run. A package without a manifest is not checked (one log
    // line).
    static void run();
    // Adds files the loading found faulty by their content (a table that fails its column check),
    // so the same box names them; a file already listed is not listed twice.
    static void reportFaultyFiles(const std::vector<std::string>& files);
    // The damaged or missing files the last run found, in path order, then those reported faulty.
    static const std::vector<std::string>& damagedFiles();
    // What the box says ("" when nothing is damaged).
    static std::string playerMessage();
    // Opens the box over `parent` (at `z`) the first time it is called after a run that found damage.
    static void showOnce(engine::Node* parent, int z);
    // The box is open and the player has not yet closed it.
    static bool isOpen();
};
