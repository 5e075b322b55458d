#include "game/GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace gametest {
namespace {

fs::path tempRoot() {
    return fs::temp_directory_path();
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
    result.status = testsupport::waitForExit(testsupport::spawnProcess(argv, output, extraEnv), limitSeconds);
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
    return testsupport::spawnProcess(argv, root_ / ("output-" + std::to_string(runs_) + ".txt"),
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

SampleServer::SampleServer(const std::string& adminKey, const std::string& content)
    : root_(tempRoot() / ("server-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    testsupport::ServerProcess::Options options;
    options.log = root_ / "server.log";
    if (!adminKey.empty()) options.env.push_back("ZOMBIES_SERVER_ADMIN_KEY=" + adminKey);
    process_ = std::make_unique<testsupport::ServerProcess>(
        std::vector<std::string>{ZOMBIES_SERVER_PROGRAM, "--port", "0", "--data", (root_ / "data").string(),
                                 "--content",
                                 content.empty() ? std::string(ZOMBIES_SERVER_CONTENT) : content},
        options);
}

int SampleServer::count(const std::string& query) const {
    sqlite3* db = nullptr;
    int count = -1;
    const std::string file = (root_ / "data" / "zombies-server.sqlite3").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

}  // namespace gametest
