// simulate: plays the real battle headless with a bot for many shots, in parallel threads, and
// reports the return to player against the economy's bands. Exit status 0 inside the bands, 1 when
// a band is left, 2 when the simulation could not run (a usage error, or no package to play).
#include <fstream>
#include <iostream>
#include <string>

#include "app/PackageFolder.h"
#include "cli/ProgramCli.h"
#include "simulate/ParallelRunner.h"
#include "simulate/SimulationReport.h"

int main(int argc, char** argv) {
    ProgramCli program("simulate",
                       "Plays the battle headless with a bot and reports the return to player.\n"
                       "Exit status: 0 inside the economy's bands, 1 a band is left, 2 the simulation "
                       "could not run (usage error, no package).");
    CLI::App& app = program.app();
    SimulationOptions o;
    std::string bot = "nearest";
    std::string csv;
    std::string charts;
    bool quiet = false;
    app.add_option("--shots", o.shots, "paid shots over all runs")->check(CLI::Range(1LL, 1000000000LL));
    app.add_option("--runs", o.runs, "independent players (fresh save files) sharing the shots")
        ->check(CLI::Range(1, 4096));
    app.add_option("--jobs", o.jobs,
                   "runs at a time, each a thread (0: every core); does not change the figures")
        ->check(CLI::Range(0, 4096));
    app.add_option("--scene", o.scene, "battle scene")->check(CLI::Range(1, 99));
    app.add_option("--level", o.level, "starting player level")->check(CLI::Range(1, 99));
    app.add_option("--coins", o.coins, "starting coins");
    app.add_option("--bot", bot, "aim: nearest, richest, random or skills")
        ->check(CLI::IsMember({"nearest", "richest", "random", "skills"}));
    app.add_option("--weapon", o.weapon, "max (dearest the balance covers), min or a weapon cost")
        ->check(ProgramCli::wordOrNumber({"max", "min"}, 1));
    app.add_option("--mani", o.mani, "multiplier: 1, max or a value")
        ->check(ProgramCli::wordOrNumber({"max"}, 1));
    app.add_option("--seed", o.seed, "seed of the first run");
    app.add_option("--rate", o.shotsPerSecond, "taps per second of game time")
        ->check(CLI::Range(0.5f, 30.0f));
    app.add_option("--resources", o.resources,
                   "the built package folder (default: as the game finds it: $ZOMBIES_RESOURCES, "
                   "Resources beside bin/, or the installed share/zombies)");
    app.add_option("--csv", csv, "write the figures as CSV to this file");
    app.add_option("--charts", charts, "write simulate-balance.png and simulate-return.png into this folder")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--quiet", quiet,
                 "no progress line (there is none either when standard error is no terminal)");
    CLI::Option* returning = app.add_flag(
        "--returning", o.returning, "a player who has had the new-user bonus (a later installation day)");
    app.add_flag("--away", o.away, "with --returning: back after hours away, so the offline bonus runs")
        ->needs(returning);
    if (const int status = program.parse(argc, argv, std::cout, std::cerr); status != ProgramCli::kRun)
        return status;
    SimulationOptions::parseAim(bot, o.aim);

    // Without a package every run would fail at its first file: say once where to get one.
    std::string error;
    o.resources = o.resources.empty() ? PackageFolder::find(argc > 0 ? argv[0] : "simulate", error)
                                      : PackageFolder::check(o.resources, error);
    if (o.resources.empty()) return program.usageError(std::cerr, error);

    o.progress = ProgramCli::progressWanted(quiet);
    if (o.runs > o.shots) o.runs = static_cast<int>(o.shots);

    SimulationResult result;
    const bool ran = ParallelRunner(o).run(result);
    if (result.runs == 0) return program.usageError(std::cerr, "no run finished: see the log lines above");
    const SimulationReport report(o, result);
    report.print(std::cout);
    if (!csv.empty()) {
        std::ofstream out(csv);
        report.writeCsv(out);
        if (!out)
            return program.usageError(std::cerr,
                                      "cannot write " + csv + ": check the folder exists and is writable");
    }
    if (!charts.empty() && (!report.writeBalanceChart(charts + "/simulate-balance.png") ||
                            !report.writeReturnChart(charts + "/simulate-return.png")))
        return ProgramCli::kExitUsage;
    if (!ran) return ProgramCli::kExitUsage;
    return report.bandsLeft().empty() ? 0 : 1;
}
