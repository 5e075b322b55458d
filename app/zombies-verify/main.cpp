// zombies-verify: plays battle records through the real battle without drawing and says whether
// each one comes to the outcome its player claimed: record files named on the command line, or
// the server's queue of reported battles (--data for its SQLite file, --db for PostgreSQL).
// Exit status: 0 every record verified (files) or the queue worked, 3 a record file did not
// verify, 2 a usage error or a record file that does not read, 1 a failure.
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "GameServer.h"
#include "ServerConfig.h"
#include "StoreError.h"
#include "ZombiesConfig.h"
#include "app/PackageFolder.h"
#include "battle/BattleRecordText.h"
#include "cli/ProgramCli.h"
#include "verify/RecordVerdict.h"
#include "verify/ReplayProcess.h"
#include "verify/VerifyWorker.h"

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

std::atomic<bool> stopping{false};

void askToStop(int) {
    stopping = true;
}

// Works the server's queue; the store comes as the server opens its own.
int workQueue(const ProgramCli& program, const std::string& data, const std::string& db,
              const std::string& resources, VerifyWorker::Options options, bool untilEmpty) {
    zombies::server::ServerSettings settings;
    settings.dataDir = data;
    settings.database = db;
    std::unique_ptr<zombies::server::GameStore> store;
    try {
        store = zombies::server::GameServer::openStore(settings, zombies::server::ServerConfig());
    } catch (const std::exception& e) {
        return program.failure(std::cerr, e.what());
    }
    std::signal(SIGINT, askToStop);
    std::signal(SIGTERM, askToStop);
    VerifyWorker worker(*store, resources, std::move(options));
    try {
        const long judged = worker.run(untilEmpty, [] { return stopping.load(); });
        std::cout << nlohmann::json{{"judged", judged}, {"pending", store->pendingBattleChecks()}}.dump()
                  << "\n";
    } catch (const zombies::server::StoreError& e) {
        return program.failure(std::cerr, e.what());
    }
    return ProgramCli::kExitOk;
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
    std::string data;
    std::string db;
    bool untilEmpty = false;
    VerifyWorker::Options queue;
    queue.name = "verifier-" + std::to_string(::getpid());
    CLI::Option* files = app.add_option("records", records, "battle record files (as the game keeps them)")
                             ->check(CLI::ExistingFile);
    CLI::Option* dataOption =
        app.add_option("--data", data, "work the queue of the server whose SQLite database is in this folder")
            ->check(CLI::ExistingDirectory)
            ->excludes(files);
    app.add_option("--db", db,
                   "work the queue of the server on this PostgreSQL database (postgresql://...; "
                   "default $ZOMBIES_SERVER_DB)")
        ->excludes(files)
        ->excludes(dataOption);
    app.add_option("--name", queue.name,
                   "this verifier's name, kept with the records it holds (default: by pid)");
    app.add_option("--batch", queue.batch, "records taken from the queue at a time")
        ->check(CLI::Range(1, 100));
    app.add_option("--lease", queue.leaseSeconds,
                   "seconds after which a record another verifier holds unjudged is taken again")
        ->check(CLI::Range(10, 86400));
    app.add_flag("--until-empty", untilEmpty, "stop when the queue is empty instead of waiting for more");
    app.add_option("--resources", resources,
                   "the built package folder (default: as the game finds it: $ZOMBIES_RESOURCES, "
                   "Resources beside bin/, or the installed share/zombies)");
    if (const int status = program.parse(argc, argv, std::cout, std::cerr); status != ProgramCli::kRun)
        return status;
    // The database address may hold a password, which a command line would show to every user.
    if (const char* fromEnvironment = std::getenv("ZOMBIES_SERVER_DB");
        db.empty() && data.empty() && records.empty() && fromEnvironment != nullptr)
        db = fromEnvironment;
    if (records.empty() && data.empty() && db.empty())
        return program.usageError(std::cerr,
                                  "name at least one record, or the server's queue with --data or --db");

    std::string error;
    resources = resources.empty() ? PackageFolder::find(argc > 0 ? argv[0] : "zombies-verify", error)
                                  : PackageFolder::check(resources, error);
    if (resources.empty()) return program.usageError(std::cerr, error);
    if (records.empty()) return workQueue(program, data, db, resources, queue, untilEmpty);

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
