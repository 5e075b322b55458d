/*
 * Launches programs as child processes for the tests and turns what they leave behind (exit
 * status, captured output, dump files, save record, database) into values a test can check. Each
 * launch goes through one fork-and-exec helper that sends output to a file. Bounded runs then poll
 * for the exit and read that file afterwards, while background starts hand back a pid the caller
 * must reap. A game object keeps its data folder between runs, so a save written by one run can be
 * edited and picked up by the next. The server object waits for its log to announce a port before
 * its URL is usable.
 */
#include "game/GameProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace fs = std::filesystem;

namespace gametest {
namespace {

fs::path tempRoot() {
    return fs::temp_directory_path();
}

// Starts `argv` with standard output and error going to `outputFile`; answers the child's pid.
int spawn(const std::vector<std::string>& argv, const fs::path& outputFile,
          const std::vector<std::string>& extraEnv) {
    // The parent returns at once; everything below runs in the child, which never returns from
    // this function.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        // Both descriptors share one file offset, so output and errors append to each other
        // instead of overwriting.
        dup2(fd, 2);
        close(fd);
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
    // putenv keeps the pointer rather than a copy, so the strings must live until execv; extraEnv
    // does.
    for (const auto& assignment : extraEnv) putenv(const_cast<char*>(assignment.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process, and the caller sees status 127.
    _exit(127);
}

// Polls so that the limit can be enforced. An exit code of 3 comes back as 3; a child killed at
// the limit by SIGKILL (9) gives 128 + 9 = 137.
int waitFor(int pid, int limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, which leaves no zombie and fills in the
            // status decoded below.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

// A file that can't be opened reads as an empty string, which lets the server's start-up loop poll
// a log that doesn't exist yet.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a child process is started to read it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

GameResult runProgram(const std::vector<std::string>& argv, int limitSeconds,
                      const std::vector<std::string>& extraEnv) {
    static int counter = 0;
    const fs::path output = tempRoot() / ("program-output-" + std::to_string(++counter) + ".txt");
    GameResult result;
    result.status = waitFor(spawn(argv, output, extraEnv), limitSeconds);
    result.output = readText(output);
    return result;
}

// Wipes what an earlier run left under the same name, so a second object with that name would
// erase the first one's files. root_ must stay declared before data_, which is built from it.
GameProcess::GameProcess(const std::string& name) : root_(tempRoot() / name), data_(root_ / "data") {
    fs::remove_all(root_);
    fs::create_directories(root_);
}

// Advances runs_ and names this run's files after it: the first call gives dump-1.json and, for a
// non-empty script, script-1.txt. The caller's arguments go last.
std::vector<std::string> GameProcess::command(const std::string& script, const std::vector<std::string>& args,
                                              fs::path& dump) {
    const std::string run = std::to_string(++runs_);
    dump = root_ / ("dump-" + run + ".json");
    std::vector<std::string> argv = {ZOMBIES_GAME_PROGRAM, "--headless", "--data-dir",
                                     data_.string(),       "--dump",     dump.string()};
    if (!script.empty()) {
        const fs::path file = root_ / ("script-" + run + ".txt");
        writeText(file, script);
        argv.push_back("--script");
        argv.push_back(file.string());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

GameResult GameProcess::run(const std::string& script, const std::vector<std::string>& args,
                            int limitSeconds) {
    fs::path dump;
    const auto argv = command(script, args, dump);
    GameResult result = runProgram(argv, limitSeconds, {"ZOMBIES_RESOURCES=" ZOMBIES_RESOURCES_DIR});
    // With exceptions off, malformed JSON gives a discarded value instead of throwing.
    if (fs::exists(dump)) result.dump = nlohmann::json::parse(readText(dump), nullptr, false);
    return result;
}

int GameProcess::start(const std::string& script, const std::vector<std::string>& args) {
    fs::path dump;
    const auto argv = command(script, args, dump);
    // command() has already advanced runs_, so the output file carries the same number as the
    // run's script and dump.
    return spawn(argv, root_ / ("output-" + std::to_string(runs_) + ".txt"),
                 {"ZOMBIES_RESOURCES=" ZOMBIES_RESOURCES_DIR});
}

// Waits without a limit for the process to be gone, so a following saveRecord() can't race with a
// game still writing.
void GameProcess::kill(int pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

nlohmann::json GameProcess::saveRecord() const {
    const fs::path file = data_ / "PlayerDataFile.flist";
    if (!fs::exists(file)) return nullptr;
    const GameResult shown = runProgram({ZOMBIES_SAVETOOL_PROGRAM, "show", file.string()}, 60);
    if (shown.status != 0) return nullptr;
    // savetool writes the JSON on standard output; its log lines (if any) start with a level letter.
    const auto begin = shown.output.find('{');
    return begin == std::string::npos ? nlohmann::json()
                                      : nlohmann::json::parse(shown.output.substr(begin), nullptr, false);
}

void editSave(GameProcess& game, const std::function<void(nlohmann::json&)>& edit) {
    // A save must already exist, so the game has to have run once. A failed ASSERT returns from
    // this function only; the calling test carries on unless it checks for the failure.
    nlohmann::json record = game.saveRecord();
    ASSERT_FALSE(record.is_null());
    edit(record);
    const auto json = game.path("record.json");
    writeText(json, record.dump());
    const GameResult written = runProgram({ZOMBIES_SAVETOOL_PROGRAM, "write", json.string(),
                                           (game.dataDir() / "PlayerDataFile.flist").string()},
                                          60);
    ASSERT_EQ(written.status, 0) << written.output;
}

// True means the file exists, not that its writer has finished with it.
bool waitForFile(const fs::path& path, int limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The process id in the folder name keeps test processes running side by side apart, but two
// servers in one process would share the folder.
ServerProcess::ServerProcess(const std::string& adminKey, const std::string& content)
    : root_(tempRoot() / ("server-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    const fs::path output = root_ / "server.log";
    pid_ = spawn({ZOMBIES_SERVER_PROGRAM, "--port", "0", "--data", (root_ / "data").string(), "--content",
                  content.empty() ? std::string(ZOMBIES_SERVER_CONTENT) : content},
                 output,
                 adminKey.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{"ZOMBIES_SERVER_ADMIN_KEY=" + adminKey});
    const std::regex listening(R"(listening on http://[0-9.]+:([0-9]+)/)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // On a time-out port_ stays 0, so isRunning() is false, yet pid_ is kept for the destructor to
    // stop the process.
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string text = readText(output);
        if (std::regex_search(text, match, listening)) {
            port_ = std::stoi(match[1]);
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so its pid may be reused; clearing it keeps stop() from
            // signalling a stranger.
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() {
    stop();
}

void ServerProcess::stop() {
    // Makes a repeated call harmless, such as the destructor's after an explicit stop().
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Gives the server 30 seconds to shut down before waitFor resorts to SIGKILL.
    waitFor(pid_, 30);
    pid_ = -1;
}

std::string ServerProcess::log() const {
    return readText(root_ / "server.log");
}

// Answers -1 when the database can't be opened or queried, which tells a failure from an empty
// table's 0. Opening read-only also keeps a missing file from being created.
int ServerProcess::accountCount() const {
    sqlite3* db = nullptr;
    int count = -1;
    const std::string file = (root_ / "data" / "zombies-server.sqlite3").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM accounts", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // Needed even after a failed open, which can still allocate a handle; closing null does
    // nothing.
    sqlite3_close(db);
    return count;
}

}  // namespace gametest
