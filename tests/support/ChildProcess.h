#pragma once
// Child programs for the suites that run the real binaries (the game, the server, the tools): one
// way to start them and one way to wait for them, so every launcher treats output, environment and
// time-outs alike.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// Starts `argv` (argv[0] is the program's path) with standard input from /dev/null and standard
/// output and error both written to `output` (truncated), with the `NAME=value` entries of `env`
/// set over this process's environment. Answers the child's pid, or -1 when it could not start.
pid_t spawnProcess(const std::vector<std::string>& argv, const std::filesystem::path& output,
                   const std::vector<std::string>& env = {});

/// Waits up to `limitSeconds` of real time for `pid` to end and reaps it; past the limit the child
/// is killed (SIGKILL) first. Answers its exit status, 128 + N when signal N ended it.
int waitForExit(pid_t pid, int limitSeconds);

/// Answers the exit status of `pid` if it has ended (reaping it), or -1 while it runs.
int exitStatusIfEnded(pid_t pid);

}  // namespace testsupport
