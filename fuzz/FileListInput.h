#pragma once
// The input of the resource update's fuzz targets: two file lists in one input, the server's and
// the local one, split at the first form feed (an input without one holds the server's list alone).

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "update/Newfiler.h"

namespace fuzzsupport {

inline void readFileLists(const uint8_t* data, size_t size, Newfiler& server, Newfiler& local) {
    const std::string input = text(data, size);
    const size_t cut = input.find('\f');
    server.LoadText(input.substr(0, cut));
    if (cut != std::string::npos) local.LoadText(input.substr(cut + 1));
}

}  // namespace fuzzsupport
