#include "cli/ProgramCli.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "ZombiesConfig.h"

namespace {

// CLI11's messages sometimes span lines; a usage error is one line.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

}  // namespace

ProgramCli::ProgramCli(std::string program, std::string description)
    : program_(std::move(program)), app_(std::move(description), program_) {
    app_.set_version_flag("--version", program_ + " " + zombies::config::kVersion,
                          "Print the program's name and version and exit");
}

int ProgramCli::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        app_.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app_.help();
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        out << app_.help("", CLI::AppFormatMode::All);
        return kExitOk;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        return usageError(err, oneLine(e.what()) + " (see --help)");
    }
    return kRun;
}

int ProgramCli::usageError(std::ostream& err, const std::string& message) const {
    err << program_ << ": " << message << "\n";
    return kExitUsage;
}

int ProgramCli::failure(std::ostream& err, const std::string& message) const {
    err << program_ << ": " << message << "\n";
    return kExitFailure;
}

bool ProgramCli::progressWanted(bool quiet) {
    return !quiet && ::isatty(STDERR_FILENO) == 1;
}

CLI::Validator ProgramCli::wordOrNumber(std::vector<std::string> words, long long minimum) {
    const std::string description = joined(words) + " or a number of at least " + std::to_string(minimum);
    return CLI::Validator(
        [words, minimum, description](std::string& value) -> std::string {
            if (std::find(words.begin(), words.end(), value) != words.end()) return {};
            long long number = 0;
            char tail = 0;
            if (std::sscanf(value.c_str(), "%lld%c", &number, &tail) == 1 && number >= minimum) return {};
            return "\"" + value + "\" is not " + description;
        },
        "WORD|N");
}
