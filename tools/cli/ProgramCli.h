#pragma once

#include <CLI/CLI.hpp>

#include <iosfwd>
#include <string>

// The command line of one of the project's programs, with the behaviour they all share:
//   --help      the options on standard output, exit status 0
//   --version   "PROGRAM VERSION" on standard output, exit status 0
//   a usage error (unknown option, a value out of range, a missing argument): one line
//               "PROGRAM: what is wrong (see --help)" on standard error, exit status 2
//   a runtime failure: one line "PROGRAM: what failed and what to do", exit status 1
// Options are declared on app() with CLI11, values validated there, before parse().
class ProgramCli {
public:
    static constexpr int kRun = -1;  // parse(): go on and run
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    ProgramCli(std::string program, std::string description);

    CLI::App& app() { return app_; }
    const std::string& program() const { return program_; }

    // Parses argv. kRun when the program should run, else the status to exit with (help or version
    // already written to `out`, the error line to `err`).
    int parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

    // Writes "PROGRAM: message" to `err` and answers kExitUsage / kExitFailure.
    int usageError(std::ostream& err, const std::string& message) const;
    int failure(std::ostream& err, const std::string& message) const;

    // Whether a program should draw its progress line on standard error: only when that is a
    // terminal (a carriage-return line is noise in a log file or a pipe) and --quiet was not given.
    static bool progressWanted(bool quiet);

    // A validator for values that are one of `words` or a whole number of at least `minimum`
    // ("max", "min" or a weapon cost).
    static CLI::Validator wordOrNumber(std::vector<std::string> words, long long minimum);

private:
    std::string program_;
    CLI::App app_;
};
