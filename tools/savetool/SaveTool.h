#pragma once

#include <iosfwd>
#include <string>

// The save tool's commands, callable in-process (the program's main() forwards to run()):
//   savetool show FILE         the save file as JSON on standard output
//   savetool write JSON FILE   a current-version save file from such JSON (JSON "-" reads stdin),
//                              replaced as the game does (FILE.bak, FILE.sha256 kept beside it)
//   savetool check FILE        whether the whole record loads and its digest agrees, and why not
// --key TEXT replaces the build's resource key (files of another build). Exit status: 0 on
// success (check: only when the whole record loads and no digest disagrees), 1 when the file does not load or
// cannot be written, 2 on a usage error.
class SaveTool {
public:
    static int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

    static int show(const std::string& file, const std::string& key, std::ostream& out, std::ostream& err);
    static int write(const std::string& jsonText, const std::string& file, const std::string& key,
                     std::ostream& out, std::ostream& err);
    static int check(const std::string& file, const std::string& key, std::ostream& out);
};
