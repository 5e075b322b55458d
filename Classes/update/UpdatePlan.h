#pragma once

#include <string>
#include <vector>

#include "update/Newfiler.h"

// Which files of the server's list a resource update fetches, and where each one is placed. Kept
// apart from the download layer so the one rule is checked without a running scene.
class UpdatePlan {
public:
    // The file never fetched (its entry changes with every release).
    static constexpr const char* kVersionFile = "version.txt";

    // `updateList` = the server entries missing from `local` or different from it, without the
    // version file and without names that are not plain relative paths (refused with a log line);
    // `deleted` = the local entries the server no longer names. Answers the names to fetch, in list
    // order.
    static std::vector<std::string> make(const Newfiler& server, const Newfiler& local, Newfiler& updateList,
                                         Newfiler& deleted);

    // Where the fetched file `name` goes: inside `folder` (which ends with '/').
    static std::string placeOf(const std::string& folder, const std::string& name) { return folder + name; }
};
