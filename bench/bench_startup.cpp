// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Start to first frame, peak memory and instructions of two programs measured side by side, each
// as it is built, with the first-frame probe preloaded (FirstFrameProbe.cpp). Each run reads the
// steady clock, starts the program with a pipe named in FIRSTFRAME_FD, and takes the time at
// which the probe says the first frame is painted; the probe then ends the program and the
// kernel gives its peak resident set. Runs alternate between the two programs so that both see
// the same machine. With a directory given, each program then runs once more under callgrind,
// which counts its instructions from the process's first one to the first frame, into
// DIRECTORY/program.callgrind and DIRECTORY/baseline.callgrind. Prints "key value value" lines
// for scripts/run-bench.
// Usage: bench_startup RUNS PROBE PROGRAM BASELINE [DIRECTORY]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 60'000;

struct Run {
    double milliseconds = 0;
    double peakMiB = 0;
};

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The program's report: one line with the steady clock in nanoseconds, or nothing if it failed.
bool readReport(int fd, std::string& line)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    char buffer[64];
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        line.append(buffer, std::size_t(n));
    }
    return true;
}

// Starts `command` (its program searched for in PATH) with the probe preloaded and the pipe for
// its report.
bool runOnce(const std::string& probe, const std::vector<std::string>& command, Run& run)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    // Only the writing end goes to the program.
    fcntl(pipeFds[1], F_SETFD, 0);
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("FIRSTFRAME_FD=", 0) != 0 &&
            std::string(*e).rfind("LD_PRELOAD=", 0) != 0)
            variables.emplace_back(*e);
    variables.push_back("FIRSTFRAME_FD=" + std::to_string(pipeFds[1]));
    variables.push_back("LD_PRELOAD=" + probe);
    std::vector<char*> envp;
    for (auto& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::int64_t start = nowNs();
    pid_t pid;
    const int spawned = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string report;
    const bool reported = readReport(pipeFds[0], report);
    close(pipeFds[0]);
    if (!reported) kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    run.milliseconds = double(std::strtoll(report.c_str(), nullptr, 10) - start) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run.milliseconds > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s RUNS PROBE PROGRAM BASELINE [DIRECTORY]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string probe = argv[2];
    const char* programs[2] = {argv[3], argv[4]};
    std::vector<double> time[2], memory[2];
    for (int i = -1; i < runs; ++i) {  // run -1 fills the page cache and is not counted
        for (int k = 0; k < 2; ++k) {
            // Which program goes first changes from run to run.
            const int which = (i & 1) ? 1 - k : k;
            Run run;
            if (!runOnce(probe, {programs[which]}, run)) {
                std::fprintf(stderr, "bench_startup: %s failed or never painted\n",
                             programs[which]);
                return 1;
            }
            if (i < 0) continue;
            time[which].push_back(run.milliseconds);
            memory[which].push_back(run.peakMiB);
        }
    }
    std::printf("startup_ms %.1f %.1f\n", median(time[0]), median(time[1]));
    std::printf("peak_rss_mib %.1f %.1f\n", median(memory[0]), median(memory[1]));
    std::printf("startup_runs %d\n", runs);
    if (argc == 6) {
        const std::string directory = argv[5];
        const char* names[2] = {"program", "baseline"};
        for (int k = 0; k < 2; ++k) {
            Run run;
            const std::string out = directory + '/' + names[k] + ".callgrind";
            if (!runOnce(probe,
                         {"valgrind", "--tool=callgrind", "--quiet", "--callgrind-out-file=" + out,
                          programs[k]},
                         run)) {
                std::fprintf(stderr, "bench_startup: %s under callgrind failed or never painted\n",
                             programs[k]);
                return 1;
            }
        }
        std::printf("callgrind %s\n", directory.c_str());
    }
    return 0;
}
