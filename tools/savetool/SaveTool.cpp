#include "savetool/SaveTool.h"

#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "ZombiesConfig.h"
#include "cli/ProgramCli.h"
#include "progress/AtomicFile.h"
#include "progress/DigestedFile.h"
#include "progress/PlayerDataFile.h"
#include "savetool/SaveFileJson.h"

namespace {

// Reads and parses `file`; false (with the reason) when it cannot be read or does not load.
bool load(const std::string& file, const std::string& key, PlayerDataFile::Parsed& parsed, std::string& why) {
    // Reading and parsing fail separately: a missing file gets its reason here, a read error keeps
    // the text passed back through why, and a parse failure takes the parser's own.
    std::vector<uint8_t> bytes;
    switch (AtomicFile::readAll(file, bytes, why)) {
        case AtomicFile::ReadResult::Missing:
            why = "no such file";
            return false;
        case AtomicFile::ReadResult::Error:
            return false;
        case AtomicFile::ReadResult::Ok:
            break;
    }
    parsed = PlayerDataFile::parse(bytes, key.c_str());
    if (!parsed.ok) why = parsed.error;
    return parsed.ok;
}

}  // namespace

int SaveTool::show(const std::string& file, const std::string& key, std::ostream& out, std::ostream& err) {
    PlayerDataFile::Parsed parsed;
    std::string why;
    // Nothing goes to out before the load succeeds, so redirected output never holds half a
    // record; the reason goes to err.
    if (!load(file, key, parsed, why)) {
        err << "savetool: " << file << " does not load: " << why << "\n";
        return 1;
    }
    out << SaveFileJson::toJson(parsed).dump(2) << "\n";
    return 0;
}

int SaveTool::write(const std::string& jsonText, const std::string& file, const std::string& key,
                    std::ostream& out, std::ostream& err) {
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (json.is_discarded()) {
        err << "savetool: the JSON does not parse\n";
        return 1;
    }
    PlayerDataNode record;
    DailyMissionMap missions;
    std::string why;
    if (!SaveFileJson::fromJson(json, record, missions, why)) {
        err << "savetool: " << why << "\n";
        return 1;
    }
    // Through the digest list, so the game takes the written file for its own and not for a damaged one.
    if (!DigestedFile(file).replace(PlayerDataFile::build(record, missions, key.c_str()), why)) {
        err << "savetool: " << why << "\n";
        return 1;
    }
    out << "savetool: wrote " << file << " (version " << PlayerDataFile::kCurrentVersion << ", "
        << record.specialSkillInfos.size() << " cards, " << missions.size() << " mission chains)\n";
    return 0;
}

namespace {

// What the digest list beside the file says of it; "" when the digest disagrees.
std::string digestVerdict(const DigestedFile& file) {
    switch (file.readCurrent().state) {
        case DigestedFile::State::Good:
            return "its digest agrees";
        case DigestedFile::State::Unchecked:
            return "no digest list beside it (written before digests): unchecked";
        default:
            return {};
    }
}

}  // namespace

int SaveTool::check(const std::string& file, const std::string& key, std::ostream& out) {
    PlayerDataFile::Parsed parsed;
    std::string why;
    if (!load(file, key, parsed, why)) {
        out << file << ": does not load: " << why << "\n";
        return 1;
    }
    const DigestedFile digested(file);
    const std::string digest = digestVerdict(digested);
    if (digest.empty()) {
        out << file << ": damaged: its digest is not in " << digested.digestListPath()
            << " (the game sets it aside and loads " << digested.backupPath() << " when that one agrees)\n";
        return 1;
    }
    out << file << ": loads: ";
    if (parsed.kind == PlayerDataFile::Kind::Legacy) {
        out << "old-format record image";
    } else {
        out << "version " << parsed.version;
    }
    out << ", " << parsed.record.coins.getInt() << " coins, level " << parsed.record.level.getInt() << ", "
        << parsed.record.specialSkillInfos.size() << " cards, ";
    if (parsed.hasMissions) {
        out << parsed.missions.size() << " mission chains";
    } else {
        out << "no mission chains (the game draws new ones)";
    }
    if (parsed.trailingBytes > 0)
        out << "; " << parsed.trailingBytes << " bytes after the record are ignored";
    out << "; " << digest << "\n";
    return 0;
}

int SaveTool::run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    ProgramCli program("savetool", "Shows, writes and checks the game's save file PlayerDataFile.flist");
    CLI::App& app = program.app();
    app.require_subcommand(1);
    std::string key = zombies::config::kResourceKey;
    app.add_option("--key", key, "Key text the body is scrambled with (default: this build's resource key)");

    std::string file;
    std::string jsonFile;
    CLI::App* show = app.add_subcommand("show", "Print the save file as JSON");
    show->add_option("FILE", file, "Save file")->required();
    CLI::App* write = app.add_subcommand("write", "Write a current-version save file from JSON");
    write->add_option("JSON", jsonFile, "JSON file as printed by show (- for standard input)")->required();
    write->add_option("FILE", file, "Save file to write")->required();
    CLI::App* check = app.add_subcommand("check", "Say whether the save file loads, and why not");
    check->add_option("FILE", file, "Save file")->required();

    if (const int status = program.parse(argc, argv, out, err); status != ProgramCli::kRun) return status;
    if (key.empty()) return program.usageError(err, "--key must not be empty");

    if (*show) return SaveTool::show(file, key, out, err);
    if (*check) return SaveTool::check(file, key, out);
    std::string jsonText;
    if (jsonFile == "-") {
        jsonText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        std::vector<uint8_t> bytes;
        std::string why;
        if (AtomicFile::readAll(jsonFile, bytes, why) != AtomicFile::ReadResult::Ok) {
            err << "savetool: cannot read " << jsonFile << (why.empty() ? ": no such file" : ": " + why)
                << "\n";
            return 1;
        }
        jsonText.assign(bytes.begin(), bytes.end());
    }
    return SaveTool::write(jsonText, file, key, out, err);
}
