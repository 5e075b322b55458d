// respack: builds the game's resource package from assets/ and scrambles or unscrambles files.
#include <chrono>
#include <cstdio>
#include <string>

#include <iostream>

#include "ZombiesConfig.h"
#include "cli/ProgramCli.h"
#include "respack/ArmaturePreview.h"
#include "respack/BattlePreview.h"
#include "respack/ContactSheet.h"
#include "respack/Digest.h"
#include "respack/IconExport.h"
#include "respack/PackageBuilder.h"
#include "respack/Scrambler.h"

namespace {
// Hashes the running program itself. On Linux /proc/self/exe leads to the binary even when argv[0]
// is a bare name found through PATH; argv[0] is tried only when the first digest comes back empty.
// If both fail, the result is an empty string.
std::string selfFingerprint(const char* argv0) {
    std::string digest = respack::sha256File("/proc/self/exe");
    if (digest.empty()) digest = respack::sha256File(argv0);
    return digest;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramCli program("respack",
                       "Builds and scrambles the game's resource package, and draws review pictures.\n"
                       "Exit status: 0 success, 1 a recipe or an output failed, 2 usage error.");
    CLI::App& app = program.app();
    app.require_subcommand(1);

    std::string assets, out, in;
    unsigned threads = 0;
    bool force = false;
    auto* build = app.add_subcommand("build", "Draw, pack, bake, synthesise and scramble ASSETS into OUT");
    build->add_option("ASSETS", assets, "The assets folder (plain sources)")
        ->required()
        ->check(CLI::ExistingDirectory);
    build->add_option("OUT", out, "The package folder to write (created)")->required();
    build->add_option("-j,--jobs", threads, "Worker threads (default: one per core)");
    build->add_flag("--force", force, "Rebuild every output, ignoring the stamps of the last build");

    auto* scramble =
        app.add_subcommand("scramble", "Scramble a file or folder IN into OUT with the resource key");
    scramble->add_option("IN", in)->required()->check(CLI::ExistingPath);
    scramble->add_option("OUT", out)->required();
    auto* unscramble = app.add_subcommand("unscramble", "Unscramble a file or folder IN into OUT");
    unscramble->add_option("IN", in)->required()->check(CLI::ExistingPath);
    unscramble->add_option("OUT", out)->required();

    std::string sheetOut, sheetAssets = "assets";
    auto* sheet = app.add_subcommand("sheet", "Draw a contact sheet of every sprite frame with its name");
    sheet->add_option("OUT", sheetOut, "The PNG to write")->required();
    sheet->add_option("--assets", sheetAssets, "The assets folder")->check(CLI::ExistingDirectory);
    std::string filter;
    sheet->add_option(
        "--filter", filter,
        "Only frames whose name contains this text; sheet:ID for one sheet, pictures for the files");
    int cell = 150, columns = 12;
    sheet->add_option("--cell", cell, "Cell size in pixels")->check(CLI::Range(32, 1024));
    sheet->add_option("--columns", columns, "Cells per row")->check(CLI::Range(1, 64));

    std::string previewOut, previewAssets = "assets";
    auto* preview =
        app.add_subcommand("armatures", "Draw every walk armature in four poses of its walk, for review");
    preview->add_option("OUT", previewOut, "The PNG to write")->required();
    preview->add_option("--assets", previewAssets, "The assets folder")->check(CLI::ExistingDirectory);

    std::string battleOut, battleAssets = "assets";
    int battleScene = 1;
    auto* battle = app.add_subcommand("battle", "Compose a still of a battle from the pictures, for review");
    battle->add_option("OUT", battleOut, "The PNG to write")->required();
    battle->add_option("--assets", battleAssets, "The assets folder")->check(CLI::ExistingDirectory);
    battle->add_option("--scene", battleScene, "Scene 1 to 12")->check(CLI::Range(1, 12));

    std::string iconOut, iconAssets = "assets", iconPicture = "Icon-144.png";
    int iconSize = 256;
    auto* icon = app.add_subcommand(
        "icon", "Draw the game's icon at another size for the desktop (OUT.png, or scalable OUT.svg)");
    icon->add_option("OUT", iconOut, "The PNG or SVG to write")->required();
    icon->add_option("--assets", iconAssets, "The assets folder")->check(CLI::ExistingDirectory);
    icon->add_option("--size", iconSize, "Width and height in pixels")->check(CLI::Range(16, 1024));
    icon->add_option("--picture", iconPicture, "The picture of the recipes to draw");

    if (const int status = program.parse(argc, argv, std::cout, std::cerr); status != ProgramCli::kRun)
        return status;
    // Every failure below is one line "respack: what failed".
    const auto failed = [&program](const std::string& error) { return program.failure(std::cerr, error); };

    if (*build) {
        const auto started = std::chrono::steady_clock::now();
        respack::PackageBuilder builder(
            {assets, out, zombies::config::kResourceKey, selfFingerprint(argv[0]), threads, force});
        const auto report = builder.build();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        for (const auto& e : report.errors) std::fprintf(stderr, "respack: %s\n", e.c_str());
        std::printf("respack: %zu jobs, %zu rebuilt, %zu files written in %.1f s\n", report.jobs,
                    report.rebuilt, report.filesWritten, seconds);
        return report.ok() ? 0 : 1;
    }
    if (*scramble || *unscramble) {
        std::string error;
        if (!respack::Scrambler(zombies::config::kResourceKey).applyToPath(in, out, error))
            return failed(error);
        return 0;
    }
    if (*battle) {
        std::string error;
        if (!respack::writeBattlePreview(battleAssets, battleOut, battleScene, error)) return failed(error);
        std::printf("respack: battle still written to %s\n", battleOut.c_str());
        return 0;
    }
    if (*preview) {
        std::string error;
        if (!respack::writeArmaturePreview(previewAssets, previewOut, error)) return failed(error);
        std::printf("respack: armature preview written to %s\n", previewOut.c_str());
        return 0;
    }
    if (*sheet) {
        std::string error;
        if (!respack::writeContactSheet(sheetAssets, sheetOut, filter, error, cell, columns))
            return failed(error);
        std::printf("respack: contact sheet written to %s\n", sheetOut.c_str());
        return 0;
    }
    if (*icon) {
        std::string error;
        if (!respack::writeIcon(iconAssets, iconPicture, iconOut, iconSize, error)) return failed(error);
        return 0;
    }
    return 0;
}
