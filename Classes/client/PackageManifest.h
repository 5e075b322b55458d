#pragma once

#include <map>
#include <string>
#include <vector>

// The package's digests "manifest.txt", written by respack at the top of the package: one line
// "<sha256 in lower-case hex>  <path in the package>" per packaged file, over its bytes as stored
// (the form sha256sum -c reads). The loading scene checks the package against it, so a file
// damaged on the device names itself instead of leaving a screen without its buttons.
//
// Like the save's digests this finds damage, not deliberate edits: whoever changes the package can
// write a matching manifest.
class PackageManifest {
public:
    static constexpr const char* kFileName = "manifest.txt";

    enum class Verdict { Good, Damaged, Missing, Unlisted };

    // Finds the manifest through the engine's search paths and reads it; false when the package has
    // none or it cannot be read (nothing can be checked then).
    bool load();
    // The manifest's text, for the package in the folder `root` (ending with '/'). Lines that are
    // not a digest, two spaces and a plain relative path are skipped.
    void parse(const std::string& text, const std::string& root);

    bool empty() const { return digests_.empty(); }
    const std::map<std::string, std::string>& entries() const { return digests_; }
    const std::string& root() const { return root_; }

    // Compares the packaged file's bytes with its listed digest.
    Verdict check(const std::string& packagePath) const;
    // Every listed file whose bytes are damaged or missing, in path order.
    std::vector<std::string> damagedFiles() const;

private:
    std::string root_;
    std::map<std::string, std::string> digests_;
};
