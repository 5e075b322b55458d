#include "simulate/ParallelRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "simulate/BattleSimulator.h"

namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int run = 0;
    std::string buffer;
    long long done = 0;
};

void writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

long long shotsOfRun(const SimulationOptions& o, int run) {
    return o.shots / o.runs + (run < o.shots % o.runs ? 1 : 0);
}

// The child: one battle in a private data folder; progress lines, then the result.
[[noreturn]] void runChild(const SimulationOptions& options, int run, int fd) {
    char pattern[] = "/tmp/zombies-simulate-XXXXXX";
    const char* folder = mkdtemp(pattern);
    int status = 1;
    if (folder != nullptr) {
        BattleSimulator simulator(options, run, folder);
        if (simulator.init()) {
            const SimulationResult r = simulator.play(shotsOfRun(options, run), [fd](long long done) {
                writeAll(fd, "progress " + std::to_string(done) + "\n");
            });
            writeAll(fd, "result\n" + r.toText());
            status = 0;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ::close(fd);
    std::fflush(nullptr);
    _exit(status);  // the battle's singletons are left to the operating system
}

}  // namespace

ParallelRunner::ParallelRunner(SimulationOptions options) : options_(std::move(options)) {}

bool ParallelRunner::run(SimulationResult& result) {
    const int jobs = options_.jobs > 0 ? options_.jobs
                                       : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::vector<SimulationResult> results(static_cast<size_t>(options_.runs));
    std::vector<Worker> active;
    int next = 0;
    int finished = 0;
    bool ok = true;
    long long doneBefore = 0;  // shots of finished runs
    while (finished < options_.runs) {
        while (next < options_.runs && static_cast<int>(active.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) return false;
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) return false;
            if (pid == 0) {
                ::close(fds[0]);
                runChild(options_, next, fds[1]);
            }
            ::close(fds[1]);
            active.push_back(Worker{pid, fds[0], next, {}, 0});
            ++next;
        }
        std::vector<pollfd> polls;
        for (const Worker& w : active) polls.push_back(pollfd{w.fd, POLLIN, 0});
        ::poll(polls.data(), polls.size(), 1000);
        std::vector<size_t> closedWorkers;
        for (size_t i = 0; i < active.size(); ++i) {
            Worker& w = active[i];
            if ((polls[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            char chunk[65536];
            const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
            if (n > 0) {
                w.buffer.append(chunk, static_cast<size_t>(n));
                // The last progress line tells how far the run is.
                const std::string head = w.buffer.substr(0, w.buffer.find("result\n"));
                const size_t last = head.rfind("progress ");
                if (last != std::string::npos) w.done = std::atoll(head.c_str() + last + 9);
            } else {
                closedWorkers.push_back(i);
            }
        }
        for (auto it = closedWorkers.rbegin(); it != closedWorkers.rend(); ++it) {
            Worker& w = active[*it];
            ::close(w.fd);
            int status = 0;
            ::waitpid(w.pid, &status, 0);
            const size_t resultAt = w.buffer.find("result\n");
            if (resultAt == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "simulate: run %d failed (exit status %d): see its log lines above\n",
                             w.run, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                ok = false;
            } else {
                results[static_cast<size_t>(w.run)] =
                    SimulationResult::fromText(w.buffer.substr(resultAt + 7));
            }
            doneBefore += shotsOfRun(options_, w.run);
            ++finished;
            active.erase(active.begin() + static_cast<long>(*it));
        }
        if (options_.progress) {
            long long done = doneBefore;
            for (const Worker& w : active) done += w.done;
            std::fprintf(stderr, "\rsimulate: %lld of %lld shots (%d of %d runs done)   ", done,
                         options_.shots, finished, options_.runs);
        }
    }
    if (options_.progress) std::fprintf(stderr, "\n");
    for (const SimulationResult& r : results) result.merge(r);
    return ok;
}
