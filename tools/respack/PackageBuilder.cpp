#include "respack/PackageBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "respack/ArmatureBuilder.h"
#include "respack/ArtCatalog.h"
#include "respack/ArtJobs.h"
#include "respack/Digest.h"
#include "respack/FontBaker.h"
#include "respack/Scrambler.h"
#include "respack/SoundSynth.h"

namespace fs = std::filesystem;

namespace respack {

namespace {
// Folders of plain tables and documents that go into the package as they are (then scrambled).
const char* const kCopiedFolders[] = {"config", "XMLDocuments", "gamewall"};
// Skipped by addCopyJobs and produced by the "plistinfo" job instead, so two jobs don't write the
// same path.
const char* const kPlistResInfo = "XMLDocuments/Simple_PlistResInfo.xml";

// The TTF fonts the game's font table names, made from the DejaVu faces of fonts-dejavu-core.
struct TrueTypeCopy {
    const char* packagePath;
    const char* systemPath;
};
const TrueTypeCopy kTrueTypeFonts[] = {
    {"Font/HanYiYaYa.TTF", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Font/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"Font/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

// nlohmann::json keeps object keys sorted and dump() adds no layout, so reordering keys or
// reindenting a recipe leaves the digest alone.
std::string jsonDigest(const nlohmann::json& j) {
    return sha256Hex(j.dump());
}

nlohmann::json loadJson(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return {};
    }
    auto doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) error = path + " is not valid JSON";
    return doc;
}
}  // namespace

void PackageBuilder::addCopyJobs(std::vector<BuildJob>& jobs) const {
    for (const char* folder : kCopiedFolders) {
        const fs::path root = fs::path(options_.assetsDir) / folder;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(root, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::string rel = fs::relative(file, options_.assetsDir).generic_string();
            // The sheet list is written from the recipes, so it always matches the sheets built.
            if (rel == kPlistResInfo) continue;
            const std::string source = file.string();
            jobs.push_back({"copy:" + rel, sha256File(source),
                            [rel, source](std::vector<OutputFile>& out, std::string& error) {
                                Bytes bytes;
                                if (!readFile(source, bytes)) {
                                    error = "cannot read " + source;
                                    return false;
                                }
                                out.push_back({rel, std::move(bytes)});
                                return true;
                            }});
        }
    }
    for (const auto& font : kTrueTypeFonts) {
        const std::string source = font.systemPath, rel = font.packagePath;
        jobs.push_back({"ttf:" + rel, sha256File(source) + rel,
                        [rel, source](std::vector<OutputFile>& out, std::string& error) {
                            Bytes bytes;
                            if (!readFile(source, bytes)) {
                                error = "cannot read " + source + ": install fonts-dejavu-core";
                                return false;
                            }
                            out.push_back({rel, std::move(bytes)});
                            return true;
                        }});
    }
}

bool PackageBuilder::planJobs(std::vector<BuildJob>& jobs, std::string& error) const {
    const std::string artDir = (fs::path(options_.assetsDir) / "art").string();
    auto catalog = std::make_shared<ArtCatalog>();
    if (!ArtCatalog::load(artDir + "/art.json", *catalog, error)) return false;
    const nlohmann::json fonts = loadJson(artDir + "/fonts.json", error);
    if (!error.empty()) return false;
    const nlohmann::json sounds = loadJson(artDir + "/sounds.json", error);
    if (!error.empty()) return false;

    addCopyJobs(jobs);
    const std::string figures = jsonDigest(catalog->zombies) + jsonDigest(catalog->plants);
    for (const auto& sheet : catalog->sheets) {
        nlohmann::json desc = nlohmann::json::array();
        for (const auto& f : sheet.frames)
            desc.push_back({f.name, f.width, f.height, f.painter, f.params, f.index, f.count});
        const SheetSpec* s = &sheet;
        jobs.push_back({"sheet:" + sheet.id, jsonDigest(desc) + sheet.plist + sheet.texture + figures,
                        [s, catalog](std::vector<OutputFile>& out, std::string& e) {
                            return buildSheet(*s, *catalog, out, e);
                        }});
    }
    for (const auto& picture : catalog->pictures) {
        const auto& f = picture.frame;
        const nlohmann::json desc = {f.name, f.width, f.height, f.painter, f.params, int(picture.format)};
        const PictureSpec* p = &picture;
        jobs.push_back({"picture:" + f.name, jsonDigest(desc) + figures,
                        [p, catalog](std::vector<OutputFile>& out, std::string& e) {
                            return buildPicture(*p, *catalog, out, e);
                        }});
    }
    const std::string info = writePlistResInfo(*catalog);
    jobs.push_back({"plistinfo", sha256Hex(info), [info](std::vector<OutputFile>& out, std::string&) {
                        out.push_back({kPlistResInfo, Bytes(info.begin(), info.end())});
                        return true;
                    }});
    for (const auto& font : fonts.value("fonts", nlohmann::json::array())) {
        jobs.push_back(
            {"font:" + font.value("file", std::string("?")), jsonDigest(font),
             [font](std::vector<OutputFile>& out, std::string& e) { return bakeFont(font, out, e); }});
    }
    for (const auto& sound : sounds.value("sounds", nlohmann::json::array())) {
        jobs.push_back({"sound:" + sound.value("file", std::string("?")), jsonDigest(sound),
                        [sound](std::vector<OutputFile>& out, std::string& e) {
                            return synthesiseSound(sound, out, e);
                        }});
    }
    for (const auto& armature : armatureList(*catalog)) {
        jobs.push_back({"armature:" + armature.name,
                        jsonDigest(catalog->zombies[armature.figure]) + armature.folder,
                        [armature, catalog](std::vector<OutputFile>& out, std::string& e) {
                            return buildArmature(armature, *catalog, out, e);
                        }});
    }
    for (auto& job : jobs)
        job.fingerprint = sha256Hex(job.fingerprint + options_.toolFingerprint + options_.key);
    return true;
}

PackageBuilder::Report PackageBuilder::build() const {
    Report report;
    std::vector<BuildJob> jobs;
    std::string error;
    if (!planJobs(jobs, error)) {
        report.errors.push_back(error);
        return report;
    }
    report.jobs = jobs.size();

    const fs::path stampPath = fs::path(options_.outDir) / kStampFile;
    nlohmann::json stamps = nlohmann::json::object();
    if (!options_.force) {
        std::ifstream in(stampPath);
        if (in) {
            stamps = nlohmann::json::parse(in, nullptr, false);
            if (!stamps.is_object()) stamps = nlohmann::json::object();
        }
    }
    auto upToDate = [&](const BuildJob& job) {
        if (!stamps.contains(job.id)) return false;
        const auto& s = stamps[job.id];
        if (s.value("fingerprint", std::string()) != job.fingerprint) return false;
        for (const auto& path : s.value("outputs", nlohmann::json::array()))
            if (!fs::exists(fs::path(options_.outDir) / path.get<std::string>())) return false;
        return true;
    };

    // Files a job wrote last time but no longer writes (a renamed frame sheet, a font page) leave
    // the package, and so do the outputs of jobs that are gone.
    auto removeStale = [&](const nlohmann::json& before, const nlohmann::json& now) {
        for (const auto& old : before)
            if (std::find(now.begin(), now.end(), old) == now.end()) {
                std::error_code ec;
                fs::remove(fs::path(options_.outDir) / old.get<std::string>(), ec);
            }
    };
    {
        std::set<std::string> ids;
        for (const auto& job : jobs) ids.insert(job.id);
        for (auto it = stamps.begin(); it != stamps.end();) {
            if (ids.count(it.key())) {
                ++it;
                continue;
            }
            removeStale(it.value().value("outputs", nlohmann::json::array()), nlohmann::json::array());
            it = stamps.erase(it);
        }
    }

    std::vector<size_t> pending;
    for (size_t i = 0; i < jobs.size(); ++i)
        if (!upToDate(jobs[i])) pending.push_back(i);

    const Scrambler scrambler(options_.key);
    std::mutex lock;
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t n = next++; n < pending.size(); n = next++) {
            const BuildJob& job = jobs[pending[n]];
            std::vector<OutputFile> outputs;
            std::string jobError;
            bool ok = job.run(outputs, jobError);
            size_t written = 0;
            nlohmann::json paths = nlohmann::json::array();
            for (auto& file : outputs) {
                if (!ok) break;
                if (!Scrambler::staysPlain(file.path)) scrambler.apply(file.bytes);
                bool changed = false;
                if (!writeFileIfChanged((fs::path(options_.outDir) / file.path).string(), file.bytes,
                                        &changed)) {
                    ok = false;
                    jobError = "cannot write " + file.path + " under " + options_.outDir;
                }
                written += changed ? 1 : 0;
                paths.push_back(file.path);
            }
            std::lock_guard<std::mutex> guard(lock);
            if (!ok) {
                report.errors.push_back(job.id + ": " + jobError);
                stamps.erase(job.id);
                continue;
            }
            ++report.rebuilt;
            report.filesWritten += written;
            if (stamps.contains(job.id))
                removeStale(stamps[job.id].value("outputs", nlohmann::json::array()), paths);
            stamps[job.id] = {{"fingerprint", job.fingerprint}, {"outputs", paths}};
        }
    };
    unsigned threads =
        options_.threads ? options_.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, pending.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    const std::string text = stamps.dump(1);
    if (!writeFileIfChanged(stampPath.string(), Bytes(text.begin(), text.end())))
        report.errors.push_back("cannot write the build stamps " + stampPath.string());
    if (report.ok()) writeManifest(stamps, report);
    return report;
}

void PackageBuilder::writeManifest(const nlohmann::json& stamps, Report& report) const {
    std::set<std::string> files;
    for (const auto& stamp : stamps)
        for (const auto& path : stamp.value("outputs", nlohmann::json::array()))
            files.insert(path.get<std::string>());
    std::string text;
    for (const std::string& file : files) {
        const std::string digest = sha256File((fs::path(options_.outDir) / file).string());
        if (digest.empty()) {
            report.errors.push_back("cannot read " + file + " under " + options_.outDir +
                                    " for the manifest");
            return;
        }
        text += digest + "  " + file + "\n";
    }
    const std::string path = (fs::path(options_.outDir) / kManifestFile).string();
    if (!writeFileIfChanged(path, Bytes(text.begin(), text.end())))
        report.errors.push_back("cannot write the manifest " + path);
}

}  // namespace respack
