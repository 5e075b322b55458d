// economy: prints the expected return of a shot per zombie type, level range and weapon cost from
// the shipped tables, and says how many entries leave their bands. Exit status 0 only when none do.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/PackageFolder.h"
#include "cli/ProgramCli.h"
#include "economy/EconomyDataLoader.h"
#include "economy/EconomyReport.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ProgramCli program("economy",
                       "Prints the expected return of a shot per zombie type, level range and weapon cost "
                       "from the shipped tables.\n"
                       "Exit status: 0 every entry inside its bands, 1 one is not, 2 usage error or no "
                       "tables found.");
    CLI::App& app = program.app();
    std::string assets = ZOMBIES_DEFAULT_ASSETS;
    std::string package;
    std::string key;
    bool summaryOnly = false;
    float calibrate = 0;
    CLI::Option* assetsOption =
        app.add_option("--assets", assets, "folder of the plain content sources (holding config/)")
            ->check(CLI::ExistingDirectory);
    app.add_option("--package", package, "a built package folder instead (its files are scrambled)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--key", key, "key of the package (default: the build's resource key)");
    app.add_flag("--summary", summaryOnly, "print only the summary line");
    app.add_option("--calibrate", calibrate,
                   "print the reward table with every base probability solved for this mean return instead")
        ->check(CLI::Range(0.5f, 1.5f));
    if (const int status = program.parse(argc, argv, std::cout, std::cerr); status != ProgramCli::kRun)
        return status;
    // The table loaders report every file at debug level; the report is the output here.
    engine::setLogLevel(engine::LogLevel::Warn);
    // Away from the source tree (an installed copy) the tables come from the installed package.
    std::error_code ec;
    if (package.empty() && !*assetsOption && !std::filesystem::is_directory(assets + "/config", ec)) {
        std::string error;
        package = PackageFolder::find(argc > 0 ? argv[0] : "economy", error);
        if (package.empty()) return program.usageError(std::cerr, "no tables: " + error);
    }

    if (package.empty()) {
        EconomyDataLoader::useFolder(assets, false);
    } else {
        EconomyDataLoader::useFolder(package, true, key);
    }
    const EconomyReport report(EconomyDataLoader::load());
    if (report.entries().empty()) {
        return program.usageError(std::cerr, "no zombie or reward table could be read from " +
                                                 (package.empty() ? assets : package) +
                                                 "/config: pass --assets or --package with a folder that "
                                                 "holds config/ (for a package, also the --key it was "
                                                 "scrambled with)");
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
