// zombies-server: the reference game server. See server/README.md.

#include <malloc.h>
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "GameServer.h"
#include "ServerConfig.h"
#include "SystemClock.h"
#include "cli/ProgramCli.h"

using namespace zombies::server;

namespace {

// The server's errors name their module ("[GameServer] ..."); the program's line names the program.
std::string withoutModule(const std::string& message) {
    if (message.rfind("[", 0) == 0)
        if (const auto end = message.find("] "); end != std::string::npos) return message.substr(end + 2);
    return message;
}

// Installed, the sample content lies in PREFIX/share/zombies-server/content beside PREFIX/bin; empty
// when the program runs from elsewhere (a build folder), where --content names it.
std::filesystem::path installedContent() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path content =
        program.parent_path().parent_path() / "share/zombies-server/content";
    return std::filesystem::is_regular_file(content / "server.json", ec) ? content : std::filesystem::path();
}

// Installed, the live view's page lies in PREFIX/share/zombies-server/web; empty elsewhere (a build
// folder), where the server takes the source tree's server/web.
std::filesystem::path installedWeb() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path web = program.parent_path().parent_path() / "share/zombies-server/web";
    return std::filesystem::is_regular_file(web / "live.html", ec) ? web : std::filesystem::path();
}

// Whether server.json in the content folder names the database (a PostgreSQL address).
bool contentNamesDatabase(const std::filesystem::path& content) {
    if (content.empty()) return false;
    ServerConfig config;
    std::string ignored;
    return ServerConfig::load(content / "server.json", config, ignored) && !config.database.empty();
}

}  // namespace

int main(int argc, char** argv) {
    // Each gzip reply allocates and frees its compressor state (about 260 KB); with the default
    // threshold the allocator hands those pages back to the kernel at every free, so every reply paid
    // for an madvise, page faults and zeroing. Idle memory this keeps stays below 64 MB per arena.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    ServerSettings settings;
    bool quiet = false;
    ProgramCli program("zombies-server",
                       "The game's HTTP server (accounts, daily rewards, reward keys, suggestions, "
                       "announcements, resource updates).\n"
                       "Exit status: 0 stopped by SIGINT or SIGTERM, 1 runtime failure (database, port), 2 "
                       "usage error.");
    CLI::App& app = program.app();
    app.add_option("--port", settings.port, "TCP port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--data", settings.dataDir, "Folder for the SQLite database (created when missing)");
    app.add_option("--db", settings.database,
                   "PostgreSQL database shared by several processes: postgresql://user@host:port/name "
                   "(default: server.json database, else SQLite in --data)");
    app.add_option("--content", settings.contentDir,
                   "Folder with server.json, announce.xml, serverlist.xml, update/ and image/ (default: "
                   "the installed share/zombies-server/content, else none)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--bind", settings.bindAddress, "Address to listen on")->capture_default_str();
    app.add_option("--threads", settings.threads,
                   "Threads that run complete requests (open connections hold none)")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    app.add_option("--keep-alive", settings.keepAliveSeconds,
                   "Seconds an idle keep-alive connection is kept open")
        ->check(CLI::Range(1, 3600))
        ->capture_default_str();
    app.add_option("--backlog", settings.backlog, "Connections the kernel queues before they are accepted")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    app.add_flag("--behind-front", settings.behindFront,
                 "Behind the front (scripts/server-front): take client addresses from X-Real-IP of "
                 "loopback peers");
    app.add_flag("--quiet", quiet, "No line per request (start, stop and errors are still logged)");
    if (const int status = program.parse(argc, argv, std::cout, std::cerr); status != ProgramCli::kRun)
        return status;
    if (const char* key = std::getenv("ZOMBIES_SERVER_ADMIN_KEY")) settings.adminKey = key;
    // The database address may hold a password, which a command line would show to every user.
    if (const char* db = std::getenv("ZOMBIES_SERVER_DB"); db && settings.database.empty())
        settings.database = db;
    if (settings.contentDir.empty()) settings.contentDir = installedContent();
    settings.webDir = installedWeb();
    if (settings.dataDir.empty() && settings.database.empty() && !contentNamesDatabase(settings.contentDir))
        return program.usageError(
            std::cerr,
            "no database: give --data DIR for the SQLite file, or --db (ZOMBIES_SERVER_DB) "
            "for PostgreSQL");

    // Signals are taken by one thread with sigwait; every other thread (the request pool included)
    // inherits the blocked mask, so a signal never interrupts a request half-way.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that hangs up mid-reply must cost that reply, not the process.
    signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    std::unique_ptr<GameServer> server;
    try {
        settings.logRequests = !quiet;
        server = std::make_unique<GameServer>(settings, clock);
    } catch (const std::exception& e) {
        return program.failure(std::cerr, withoutModule(e.what()));
    }
    std::string error;
    if (!server->bind(error)) return program.failure(std::cerr, withoutModule(error));
    std::cout << "[GameServer] listening on http://" << settings.bindAddress << ':' << server->port() << "/ ("
              << server->storeName() << ")" << std::endl;

    std::thread signalWaiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        std::cerr << "[GameServer] " << (received == SIGINT ? "SIGINT" : "SIGTERM")
                  << " received, stopping\n";
        server->stop();
    });
    server->run();
    // When the server ended on its own, wake the waiter so it can be joined.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    server.reset();
    std::cerr << "[GameServer] stopped" << std::endl;
    return 0;
}
