#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "respack/BuildJob.h"

namespace respack {

// Builds the game's package from the plain sources in the assets folder: every picture, sheet,
// bitmap font, sound and armature, the tables and documents copied, then every file scrambled with
// the resource key except the sounds. Incremental: a job whose fingerprint (its inputs and the
// builder itself) matches the last build's stamp is skipped, and files are only rewritten when their
// bytes change.
class PackageBuilder {
public:
    struct Options {
        std::string assetsDir;
        std::string outDir;
        std::string key;
        std::string toolFingerprint;  // changes whenever the drawing code changes
        unsigned threads = 0;         // 0: one per core
        bool force = false;           // ignore the stamps
    };
    struct Report {
        size_t jobs = 0, rebuilt = 0, filesWritten = 0;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    explicit PackageBuilder(Options options) : options_(std::move(options)) {}

    // Every job of a build; false with a message when the recipes cannot be read.
    bool planJobs(std::vector<BuildJob>& jobs, std::string& error) const;
    Report build() const;

    // Where the stamps of the last build live inside the output folder.
    static constexpr const char* kStampFile = ".respack/stamps.json";
    // The digests of the packaged files as stored (scrambled), one line "<sha256>  <path>" each in
    // path order: the form sha256sum -c reads. Plain, at the top of the package.
    static constexpr const char* kManifestFile = "manifest.txt";

private:
    void addCopyJobs(std::vector<BuildJob>& jobs) const;
    void writeManifest(const nlohmann::json& stamps, Report& report) const;
    Options options_;
};

}  // namespace respack
