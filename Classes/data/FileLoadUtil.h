#pragma once

#include <string>
#include <vector>

// Reads a whole file through the engine's file access (packaged files arrive descrambled, files in
// the writable folder raw) and cuts it into lines on '\n' with StringUtil::split's rules.
class FileLoadUtil {
public:
    static FileLoadUtil* sharedFileLoadUtil();

    // The lines of the file; empty when it cannot be read.
    std::vector<std::string> getDataLines(const std::string& path) const;
};
