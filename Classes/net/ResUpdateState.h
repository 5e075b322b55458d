#pragma once

#include <string>

// What the resource-version check decided, shared by the protocol manager (which learns it) and
// the resource downloader (which acts on it).
class ResUpdateState {
public:
    static ResUpdateState* getInstance();

    // The server's resource version text of the last res_version reply.
    std::string serverResVersion;
    // The server's version differs from the local one: the download layer fetches the file lists.
    bool hasUpdate = false;

    void reset() {
        serverResVersion.clear();
        hasUpdate = false;
    }
};
