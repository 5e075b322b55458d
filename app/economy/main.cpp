// economy: prints the expected return of a shot per zombie type, level range and weapon cost from
// the shipped tables, and says how many entries leave their bands. Exit status 0 only when none do.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "economy/EconomyDataLoader.h"
#include "economy/EconomyReport.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Prints the game's economy table from the shipped tables."};
    std::string assets = ZOMBIES_DEFAULT_ASSETS;
    std::string package;
    std::string key;
    bool summaryOnly = false;
    float calibrate = 0;
    app.add_option("--assets", assets, "folder of the plain content sources (holding config/)");
    app.add_option("--package", package, "a built package folder instead (its files are scrambled)");
    app.add_option("--key", key, "key of the package (default: the build's resource key)");
    app.add_flag("--summary", summaryOnly, "print only the summary line");
    app.add_option("--calibrate", calibrate,
                   "print the reward table with every base probability solved for this mean return instead")
        ->check(CLI::Range(0.5f, 1.5f));
    CLI11_PARSE(app, argc, argv);
    // The table loaders report every file at debug level; the report is the output here.
    engine::setLogLevel(engine::LogLevel::Warn);

    if (package.empty()) {
        EconomyDataLoader::useFolder(assets, false);
    } else {
        EconomyDataLoader::useFolder(package, true, key);
    }
    const EconomyReport report(EconomyDataLoader::load());
    if (report.entries().empty()) {
        std::cerr << "[economy] No zombie or reward table could be read from "
                  << (package.empty() ? assets : package)
                  << "/config: pass --assets or --package with a folder that holds config/ (for a package, "
                     "also the "
                     "--key it was scrambled with).\n";
        return 2;
    }
    if (calibrate > 0) {
        std::cout << EconomyReport::rewardTableText(report.calibratedRewards(calibrate));
        return 0;
    }
    if (summaryOnly) {
        std::cout << report.summary() << "\n";
    } else {
        report.print(std::cout);
    }
    return report.outsideCount() == 0 ? 0 : 1;
}
