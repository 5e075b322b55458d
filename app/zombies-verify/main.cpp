// zombies-verify: plays battle records through the real battle without drawing and says whether
// each one comes to the outcome its player claimed. Exit status: 0 every record verified, 3 one
// did not (parted or unreplayable), 2 a usage error or a record that does not read, 1 a failure.
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ZombiesConfig.h"
#include "app/PackageFolder.h"
#include "battle/BattleRecordText.h"
#include "cli/ProgramCli.h"
#include "verify/RecordVerdict.h"
#include "verify/ReplayProcess.h"

namespace {

constexpr int kExitNotVerified = 3;

bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > BattleRecordText::kMaxBytes) {
        text.clear();
        return true;  // the reader refuses it by its size
    }
    in.seekg(0);
    text.assign(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    return static_cast<bool>(in);
}

nlohmann::json outcomeJson(const BattleRecord::Outcome& o) {
    return {{"frames", o.frames},
            {"spent", o.spent},
            {"won", o.won},
            {"kills", o.kills},
            {"biggestCatch", o.biggestCatch},
            {"digest", BattleRecordText::hex64(o.digest)}};
}

}  // namespace

int main(int argc, char** argv) {
    ProgramCli program("zombies-verify",
                       "Replays battle records through the real battle without drawing and judges the\n"
                       "outcome each claims: one JSON line per record on standard output.\n"
                       "Exit status: 0 every record verified, 3 one did not, 2 a usage error or a record\n"
                       "that does not read, 1 a failure.");
    CLI::App& app = program.app();
    std::vector<std::string> records;
    std::string resources;
    app.add_option("records", records, "battle record files (as the game keeps them)")
        ->check(CLI::ExistingFile);
    app.add_option("--resources", resources,
                   "the built package folder (default: as the game finds it: $ZOMBIES_RESOURCES, "
                   "Resources beside bin/, or the installed share/zombies)");
    if (const int status = program.parse(argc, argv, std::cout, std::cerr); status != ProgramCli::kRun)
        return status;
    if (records.empty()) return program.usageError(std::cerr, "name at least one record");

    std::string error;
    resources = resources.empty() ? PackageFolder::find(argc > 0 ? argv[0] : "zombies-verify", error)
                                  : PackageFolder::check(resources, error);
    if (resources.empty()) return program.usageError(std::cerr, error);

    bool allVerified = true;
    for (const std::string& path : records) {
        std::string text;
        if (!readWhole(path, text)) return program.failure(std::cerr, "cannot read " + path);
        const BattleRecordText::Parsed parsed = BattleRecordText::parse(text);
        if (!parsed.record) return program.usageError(std::cerr, path + ": " + parsed.error);
        const BattleRecord& record = *parsed.record;
        RecordVerdict verdict;
        BattleReplay::Result replayed;
        if (record.build != zombies::config::kVersion) {
            verdict = RecordVerdict::unreplayable("recorded by build " + record.build + ", this is " +
                                                  zombies::config::kVersion);
        } else {
            replayed = ReplayProcess::run(record, resources);
            verdict = RecordVerdict::judge(record.outcome, record.checkpoints, replayed);
        }
        nlohmann::json line = {{"record", path},
                               {"verdict", RecordVerdict::name(verdict.kind)},
                               {"claimed", outcomeJson(record.outcome)}};
        if (replayed.ran) line["replayed"] = outcomeJson(replayed.outcome);
        if (verdict.partedAt) line["partedAt"] = *verdict.partedAt;
        if (!verdict.why.empty()) line["why"] = verdict.why;
        std::cout << line.dump() << "\n";
        allVerified = allVerified && verdict.kind == RecordVerdict::Kind::Verified;
    }
    return allVerified ? ProgramCli::kExitOk : kExitNotVerified;
}
