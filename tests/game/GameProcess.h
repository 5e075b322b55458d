#pragma once

// Runs the real desktop game (and the reference server) as child processes for the game suite.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ServerProcess.h"

namespace gametest {

struct GameResult {
    int status = -1;      // exit status; 128 + N when killed by signal N
    std::string output;   // standard output and error, interleaved
    nlohmann::json dump;  // the --dump file (null when none was written)
};

// One game installation: a private data folder under the test's temporary folder.
class GameProcess {
public:
    explicit GameProcess(const std::string& name);

    // Runs `zombies --headless --data-dir DIR --dump FILE ARGS...` with `script` (one step per line)
    // as its --script, when not empty. Waits at most `limitSeconds` of real time.
    GameResult run(const std::string& script, const std::vector<std::string>& args, int limitSeconds = 120);

    // Starts the same command without waiting; answers the child's pid (see finish()).
    int start(const std::string& script, const std::vector<std::string>& args);
    // Kills a started game at once (SIGKILL, as a phone ends an app in the background) and reaps it.
    static void kill(int pid);

    // The save record as `savetool show` prints it (null when there is none).
    nlohmann::json saveRecord() const;

    const std::filesystem::path& dataDir() const { return data_; }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& name) const { return root_ / name; }

private:
    std::vector<std::string> command(const std::string& script, const std::vector<std::string>& args,
                                     std::filesystem::path& dump);

    std::filesystem::path root_;
    std::filesystem::path data_;
    int runs_ = 0;
};

// `zombies-server --port 0` with the sample content and its database in a private folder, through
// the one server launcher; stopped (SIGTERM) when destroyed.
class SampleServer {
public:
    // With an admin key the server's admin scripts exist (ZOMBIES_SERVER_ADMIN_KEY); `content` is the
    // server's content folder (default: the sample content).
    explicit SampleServer(const std::string& adminKey = "", const std::string& content = "");

    bool isRunning() const { return process_->isRunning(); }
    std::string url() const { return process_->url(); }
    int port() const { return process_->port(); }
    // Accounts in the server's database.
    int accountCount() const { return count("SELECT COUNT(*) FROM accounts"); }
    // The number a query of the server's database answers (-1 when it cannot be read).
    int count(const std::string& query) const;
    // The server's log so far.
    std::string log() const { return process_->log(); }
    // The folder of the server's SQLite database (a verifier works its queue there).
    std::filesystem::path dataDir() const { return root_ / "data"; }
    void stop() { process_->stop(); }

private:
    std::filesystem::path root_;
    std::unique_ptr<testsupport::ServerProcess> process_;
};

// Runs a program with arguments and returns its exit status and output.
GameResult runProgram(const std::vector<std::string>& argv, int limitSeconds,
                      const std::vector<std::string>& extraEnv = {});

std::string readText(const std::filesystem::path& path);
// Waits (real time) until the file exists; false after `limitSeconds`.
bool waitForFile(const std::filesystem::path& path, int limitSeconds);
void writeText(const std::filesystem::path& path, const std::string& text);
// Rewrites the save file of `game` (through savetool) with `edit` applied to its record; a failure
// fails the calling test.
void editSave(GameProcess& game, const std::function<void(nlohmann::json&)>& edit);

}  // namespace gametest
