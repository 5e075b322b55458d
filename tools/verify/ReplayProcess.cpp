#include "verify/ReplayProcess.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string privateFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/zombies-verify-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

nlohmann::json toJson(const BattleReplay::Result& r) {
    return {{"ran", r.ran},
            {"error", r.error},
            {"frames", r.outcome.frames},
            {"spent", r.outcome.spent},
            {"won", r.outcome.won},
            {"kills", r.outcome.kills},
            {"biggestCatch", r.outcome.biggestCatch},
            {"digest", r.outcome.digest},
            {"checkpoints", r.checkpoints}};
}

BattleReplay::Result fromJson(const std::string& text) {
    BattleReplay::Result r;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        r.error = "the replay ended without an answer";
        return r;
    }
    r.ran = j.value("ran", false);
    r.error = j.value("error", std::string());
    r.outcome.frames = j.value("frames", 0u);
    r.outcome.spent = j.value("spent", 0ULL);
    r.outcome.won = j.value("won", 0ULL);
    r.outcome.kills = j.value("kills", 0ULL);
    r.outcome.biggestCatch = j.value("biggestCatch", 0ULL);
    r.outcome.digest = j.value("digest", std::uint64_t{0});
    r.checkpoints = j.value("checkpoints", std::vector<std::uint64_t>());
    return r;
}

}  // namespace

BattleReplay::Result ReplayProcess::run(const BattleRecord& record, const std::string& resources,
                                        bool drawing) {
    BattleReplay::Result failed;
    const std::string folder = privateFolder();
    if (folder.empty()) {
        failed.error = "no private folder for the replay: check TMPDIR";
        return failed;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        failed.error = "no pipe for the replay";
        std::filesystem::remove_all(folder);
        return failed;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        BattleReplay replay(resources, folder);
        replay.setDrawing(drawing);
        const std::string answer = toJson(replay.play(record)).dump();
        std::size_t done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(fds[1], answer.data() + done, answer.size() - done);
            if (n <= 0 && errno != EINTR) break;
            if (n > 0) done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    if (pid > 0) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0)
                text.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    std::filesystem::remove_all(folder);
    if (pid < 0) {
        failed.error = "the replay could not start a process";
        return failed;
    }
    if (WIFSIGNALED(status)) {
        failed.error = "the replay crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
        return failed;
    }
    return fromJson(text);
}
