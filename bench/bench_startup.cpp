// Start to first frame, and peak memory, of two programs measured side by side: each run starts
// the program, waits for it to end (it ends at its first painted frame) and reads its peak
// resident set from the kernel. Runs alternate between the two so that both see the same
// machine. Usage: bench_startup RUNS PROGRAM BASELINE
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds;
    double peakMiB;
};

bool runOnce(const char* program, Run& run)
{
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    const auto end = std::chrono::steady_clock::now();
    run.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const char* programs[2] = {argv[2], argv[3]};
    std::vector<double> time[2], memory[2];
    Run warm;
    for (const char* p : programs) runOnce(p, warm);  // fill the page cache first
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            Run run;
            if (!runOnce(programs[k], run)) {
                std::fprintf(stderr, "bench_startup: %s failed\n", programs[k]);
                return 1;
            }
            time[k].push_back(run.milliseconds);
            memory[k].push_back(run.peakMiB);
        }
    }
    const double t0 = median(time[0]), t1 = median(time[1]);
    const double m0 = median(memory[0]), m1 = median(memory[1]);
    std::printf("%-28s %12s %12s\n", "", "trv3", "baseline");
    std::printf("%-28s %12.1f %12.1f   ratio %.2f\n", "start to first frame (ms)", t0, t1, t0 / t1);
    std::printf("%-28s %12.1f %12.1f   ratio %.2f\n", "peak RSS (MiB)", m0, m1, m0 / m1);
    std::printf("(medians of %d runs each, alternating)\n", runs);
    return 0;
}
