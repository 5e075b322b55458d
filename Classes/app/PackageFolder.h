#pragma once

#include <string>

// Where a program finds the game's package (the built, scrambled resources), the same way for every
// program that reads it:
//   1. $ZOMBIES_RESOURCES, when set;
//   2. "Resources" beside the program's bin/ folder: build/<preset>/bin/zombies reads
//      build/<preset>/Resources;
//   3. the installed layout: PREFIX/bin/zombies reads PREFIX/share/zombies, wherever PREFIX is.
class PackageFolder {
public:
    // A file every package has; without it a folder is no built package.
    static constexpr const char* kMarker = "XMLDocuments/Simple_PlistResInfo.xml";

    // The package folder with a trailing '/'. Empty when there is none, with `error` naming the
    // file looked for and how to get a package (build it, reinstall, or ZOMBIES_RESOURCES).
    // `programPath` is argv[0], used when /proc/self/exe cannot be read.
    static std::string find(const std::string& programPath, std::string& error);

    // The same for a folder given on a command line (--resources DIR).
    static std::string check(const std::string& folder, std::string& error);
};
