#pragma once

#include <functional>
#include <string>
#include <vector>

#include "respack/ImageCodec.h"

namespace respack {

// A plain (not yet scrambled) file of the package, path relative to the package root.
struct OutputFile {
    std::string path;
    Bytes bytes;
};

// One unit of work of a package build. Its fingerprint covers everything its outputs depend on, so
// a job whose fingerprint matches the last build's is skipped.
struct BuildJob {
    std::string id;
    std::string fingerprint;
    std::function<bool(std::vector<OutputFile>& out, std::string& error)> run;
};

}  // namespace respack
