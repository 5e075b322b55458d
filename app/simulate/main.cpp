// simulate: plays the real battle headless with a bot for many shots, in parallel processes, and
// reports the return to player against the economy's bands. Exit status 0 inside the bands, 1 when
// a band is left, 2 when the simulation could not run.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <string>

#include "simulate/ParallelRunner.h"
#include "simulate/SimulationReport.h"

// Fills SimulationOptions from the command line, lets ParallelRunner play the runs into one
// SimulationResult, and has SimulationReport print it and write the optional CSV and charts.
// Failures to run or to write are returned before the bands are judged, so status 0 or 1 always
// rests on a complete simulation.
int main(int argc, char** argv) {
    CLI::App app{"Plays the battle headless with a bot and reports the return to player."};
    SimulationOptions o;
    // The folder fixed at build time is set before parsing, so --resources can replace it.
    o.resources = ZOMBIES_RESOURCES_DIR;
    std::string bot = "nearest";
    std::string csv;
    std::string charts;
    bool quiet = false;
    app.add_option("--shots", o.shots, "paid shots over all runs")->check(CLI::Range(1LL, 1000000000LL));
    app.add_option("--runs", o.runs, "independent players (fresh save files) sharing the shots")
        ->check(CLI::Range(1, 4096));
    app.add_option("--jobs", o.jobs, "processes at a time (0: every core); does not change the figures");
    app.add_option("--scene", o.scene, "battle scene")->check(CLI::Range(1, 99));
    app.add_option("--level", o.level, "starting player level")->check(CLI::Range(1, 99));
    app.add_option("--coins", o.coins, "starting coins");
    app.add_option("--bot", bot, "aim: nearest, richest, random or skills");
    app.add_option("--weapon", o.weapon, "max (dearest the balance covers), min or a weapon cost");
    app.add_option("--mani", o.mani, "multiplier: 1, max or a value");
    app.add_option("--seed", o.seed, "seed of the first run");
    app.add_option("--rate", o.shotsPerSecond, "taps per second of game time")
        ->check(CLI::Range(0.5f, 30.0f));
    app.add_option("--resources", o.resources, "the built package folder");
    app.add_option("--csv", csv, "write the figures as CSV to this file");
    app.add_option("--charts", charts, "write simulate-balance.png and simulate-return.png into this folder");
    app.add_flag("--quiet", quiet, "no progress line");
    // The option is kept so that --away can require it; --away on its own is a parse error.
    CLI::Option* returning = app.add_flag(
        "--returning", o.returning, "a player who has had the new-user bonus (a later installation day)");
    app.add_flag("--away", o.away, "with --returning: back after hours away, so the offline bonus runs")
        ->needs(returning);
    CLI11_PARSE(app, argc, argv);
    // The bot is read as text and translated after parsing, so an unknown name is turned down here
    // before any run starts.
    if (!SimulationOptions::parseAim(bot, o.aim)) {
        std::cerr << "[simulate] unknown bot \"" << bot << "\": use nearest, richest, random or skills\n";
        return 2;
    }
    o.progress = !quiet;
    // Leaves at least one shot for each run: --shots 10 --runs 64 becomes 10 runs. The cast loses
    // nothing, as shots is below the run count here.
    if (o.runs > o.shots) o.runs = static_cast<int>(o.shots);

    SimulationResult result;
    // Success and the number of finished runs are judged separately. With no finished run there is
    // nothing to report; with some, the figures are still printed and written, and the failure is
    // returned near the end.
    const bool ran = ParallelRunner(o).run(result);
    if (result.runs == 0) {
        std::cerr << "[simulate] no run finished: build the resources target and pass --resources\n";
        return 2;
    }
    const SimulationReport report(o, result);
    report.print(std::cout);
    if (!csv.empty()) {
        std::ofstream out(csv);
        report.writeCsv(out);
        // A file that did not open leaves the stream failed, so one test after writing covers that
        // as well as a write error noticed by then.
        if (!out) {
            std::cerr << "[simulate] cannot write " << csv << ": check the folder exists and is writable\n";
            return 2;
        }
    }
    // The charts are written in turn, and a failure of the first skips the second.
    if (!charts.empty() && (!report.writeBalanceChart(charts + "/simulate-balance.png") ||
                            !report.writeReturnChart(charts + "/simulate-return.png")))
        return 2;
    // Tested before the bands, so figures from an incomplete simulation cannot pass as a verdict.
    if (!ran) return 2;
    return report.bandsLeft().empty() ? 0 : 1;
}
