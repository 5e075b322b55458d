#pragma once

#include <string>

// The local resource version: "svrver.txt" in the writable folder, one line "%s\r\n"; the copy
// among the game's resources when the writable folder has none.
class ResVersion {
public:
    static constexpr const char* kFileName = "svrver.txt";
};

// The whole content of the local version file ("" when there is none).
std::string GetLocalResVersion();
// Writes the version file; false (nothing written) when it cannot be created.
bool SetLocalResVersion(const std::string& version);
