// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Start to first frame under Wine: the Windows build of the program and of the baseline, each a
// benchmark build with the first-frame probe linked in (windows/CMakeLists.txt), and the least
// Win32 window, which shows what Wine alone costs a program that shows a window. Each run starts
// one program with the name of a report file (FIRSTFRAME_REPORT) and waits for it to end: the
// probe ends it once the X server holds its first frame and writes down when that was, when
// Wine created the process, its CPU time and its peak working set (windows/FirstFrameEnd.cpp).
// Beside those the kernel gives the CPU time of the whole Linux process, from the exec of Wine's
// loader to the end, and /proc that of the Wine server, which answers every program of the
// prefix; the server is started here, persistent, so that it is the same one for every run. Runs
// rotate through the three programs, each in turn first, so that all see the same machine; one
// run of each before them starts Wine's own services and fills the page cache, and is not
// counted. With a directory given, each program then runs once more under callgrind, which
// counts the instructions of its process into DIRECTORY/NAME.callgrind (program, baseline,
// floor), after a run in which Wine writes where it maps each module (DIRECTORY/NAME.modules).
// Prints "key program baseline floor" lines of medians for scripts/run-bench-windows, then every
// run. Usage: bench_wine_startup RUNS PROGRAM.exe BASELINE.exe FLOOR.exe [DIRECTORY] The
// environment names the prefix (WINEPREFIX, made beforehand by scripts/wine-prefix) and the
// display; WINE and WINESERVER the loader and the server to run ("wine", "wineserver").
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 120'000;
constexpr int kPrograms = 3;
// FILETIME counts 100 ns from 1601; the Unix epoch is this many of them later.
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;

struct Run {
    double sinceSpawnMs = 0;     // exec of the loader to the frame
    double sinceCreationMs = 0;  // Wine's creation of the process to the frame
    double processCpuMs = 0;     // the Linux process's user and system time, to its end
    double serverCpuMs = 0;      // the Wine server's CPU time over the run
    double reportedCpuMs = 0;    // user and kernel time to the frame, as Windows reports it
    double peakWorkingSetMiB = 0;
    double peakRssMiB = 0;
};

std::string environment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::int64_t realtimeTicks()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (std::int64_t(now.tv_sec) * 10'000'000 + now.tv_nsec / 100) + kUnixEpochTicks;
}

// CPU time of a single-threaded process (the Wine server), in nanoseconds.
std::int64_t cpuNs(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    std::int64_t ns = -1;
    in >> ns;
    return ns;
}

// Starts `command` (searched for in PATH) with the environment and `extra` variables, which
// replace those of the same names; its diagnostics go to `errors` when that names a file.
bool spawn(const std::vector<std::string>& command, const std::vector<std::string>& extra,
           pid_t& pid, const std::string& errors = {})
{
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string variable(*e);
        bool replaced = false;
        for (const auto& x : extra)
            replaced = replaced || variable.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced) variables.push_back(variable);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    std::vector<char*> envp, argv;
    for (auto& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0;
}

// Waits for `pid` to end, at most kTimeoutMs; kills it when it does not.
bool waitFor(pid_t pid, int& status, rusage& usage)
{
    const int fd = int(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        const bool ended = poll(&p, 1, kTimeoutMs) == 1;
        close(fd);
        if (!ended) kill(pid, SIGKILL);
    }
    return wait4(pid, &status, 0, &usage) == pid;
}

// The Wine server of the prefix, started here so that its CPU time can be read; waits until it
// takes connections: it works in the folder of its socket (whose place differs among builds of
// Wine) once it has made it. It outlives each run, and ends 30 s after the last of its programs
// should this benchmark be stopped before it ends it.
pid_t startServer(const std::string& server)
{
    pid_t pid;
    if (!spawn({server, "-f", "-p30"}, {}, pid)) return -1;
    const std::string socket = "/proc/" + std::to_string(pid) + "/cwd/socket";
    for (int i = 0; i < 400; ++i) {
        struct stat info {};
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return -1;
}

// One start of `program` through `launcher` (Wine's loader, or valgrind and the loader), with
// the report written to `report`; pid is the process started.
bool runOnce(const std::vector<std::string>& launcher, pid_t server, const std::string& program,
             const std::string& report, Run& run, pid_t& pid,
             const std::vector<std::string>& extra = {}, const std::string& errors = {})
{
    std::remove(report.c_str());
    std::string windowsPath = "Z:" + report;
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    std::vector<std::string> command = launcher;
    command.push_back(program);
    std::vector<std::string> variables = extra;
    variables.push_back("FIRSTFRAME_REPORT=" + windowsPath);
    const std::int64_t serverBefore = cpuNs(server);
    const std::int64_t spawned = realtimeTicks();
    if (!spawn(command, variables, pid, errors)) return false;
    int status = 0;
    rusage usage{};
    if (!waitFor(pid, status, usage)) return false;
    const std::int64_t serverAfter = cpuNs(server);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::ifstream in(report);
    std::int64_t frame = 0, created = 0, user = 0, kernel = 0;
    double peak = 0, cycles = 0;
    if (!(in >> frame >> created >> user >> kernel >> peak >> cycles)) return false;
    const auto ms = [](double seconds) { return seconds * 1e3; };
    run.sinceSpawnMs = double(frame - spawned) / 1e4;
    run.sinceCreationMs = double(frame - created) / 1e4;
    run.processCpuMs = ms(double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    run.serverCpuMs = double(serverAfter - serverBefore) / 1e6;
    run.reportedCpuMs = double(user + kernel) / 1e4;
    run.peakWorkingSetMiB = peak / (1024.0 * 1024.0);
    run.peakRssMiB = double(usage.ru_maxrss) / 1024.0;
    return run.sinceCreationMs > 0 && run.sinceSpawnMs > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The callgrind profile of the process `pid` as DIRECTORY/NAME.callgrind; those of its forks (a
// fork copies the counts so far, and Wine forks to start its services) are removed.
bool keepProfile(const std::string& directory, const std::string& name, pid_t pid)
{
    const std::string kept = directory + '/' + name + ".callgrind";
    if (std::rename((directory + '/' + name + '.' + std::to_string(pid) + ".callgrind").c_str(),
                    kept.c_str()) != 0)
        return false;
    if (DIR* d = opendir(directory.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string file = entry->d_name;
            if (file.rfind(name + '.', 0) == 0 && file != name + ".callgrind" && file.size() > 10 &&
                file.compare(file.size() - 10, 10, ".callgrind") == 0)
                std::remove((directory + '/' + file).c_str());
        }
        closedir(d);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM.exe BASELINE.exe FLOOR.exe [DIRECTORY]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string programs[kPrograms] = {argv[2], argv[3], argv[4]};
    const char* names[kPrograms] = {"program", "baseline", "floor"};
    if (environment("WINEPREFIX", "").empty()) {
        std::fprintf(stderr, "bench_wine_startup: set WINEPREFIX to a prefix made beforehand\n");
        return 2;
    }
    const std::string wine = environment("WINE", "wine");
    const std::string wineserver = environment("WINESERVER", "wineserver");
    setenv("WINEDEBUG", environment("WINEDEBUG", "-all").c_str(), 1);
    setenv("WINEDLLOVERRIDES", environment("WINEDLLOVERRIDES", "mscoree,mshtml=").c_str(), 1);
    // Wine's processes ask its server for nearly everything, each request a wake-up of the
    // other side. On two CPUs of a virtual machine that wake-up is dear, and whether the
    // scheduler puts a program beside its server or not changes from run to run: the same
    // program then takes 40 or 130 ms of CPU. Here the server, the programs and Wine's services
    // share one CPU, the last this benchmark may use (the X server is not ours to place).
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        int last = -1;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) last = cpu;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(last, &one);
        if (last >= 0) sched_setaffinity(0, sizeof one, &one);
    }
    std::string directory = environment("TMPDIR", "/tmp") + "/bench_wine_startup.XXXXXX";
    if (!mkdtemp(directory.data())) return 1;
    const std::string report = directory + "/report";

    const pid_t server = startServer(wineserver);
    if (server < 0) {
        std::fprintf(stderr, "bench_wine_startup: the Wine server did not start\n");
        rmdir(directory.c_str());
        return 1;
    }
    // A session's shell: the least window, hidden, for the whole benchmark. While a program
    // has a window, Wine keeps its desktop process; without one, that process would end after
    // every run and start again in the next, beside the program measured.
    pid_t resident = -1;
    spawn({wine, programs[2], "--resident"}, {}, resident);

    std::vector<Run> results[kPrograms];
    std::string failure;
    for (int i = -1; i < runs && failure.empty(); ++i) {  // run -1 is not counted
        for (int k = 0; k < kPrograms && failure.empty(); ++k) {
            const int which = (std::max(i, 0) + k) % kPrograms;
            Run run;
            pid_t pid;
            if (!runOnce({wine}, server, programs[which], report, run, pid))
                failure = programs[which] + " failed or never painted";
            else if (i >= 0)
                results[which].push_back(run);
        }
    }
    // Then once each with Wine writing down where it maps each module (the same places in every
    // run of a program), for the breakdown; and once each under callgrind, which counts the
    // instructions of the program's process from the exec of Wine's loader to its end at the
    // first frame (Wine's services that it may start run natively).
    if (argc == 6 && failure.empty()) {
        const std::string out = argv[5];
        for (int k = 0; k < kPrograms && failure.empty(); ++k) {
            Run run;
            pid_t pid;
            if (!runOnce({wine}, server, programs[k], report, run, pid, {"WINEDEBUG=+pid,+module"},
                         out + '/' + names[k] + ".modules")) {
                failure = programs[k] + " failed or never painted";
                break;
            }
            const std::vector<std::string> valgrind = {
                "valgrind",
                "--tool=callgrind",
                "--quiet",
                "--trace-children=yes",
                "--trace-children-skip-by-arg=*windows?system32*",
                "--callgrind-out-file=" + out + '/' + names[k] + ".%p.callgrind",
                wine};
            if (!runOnce(valgrind, server, programs[k], report, run, pid) ||
                !keepProfile(out, names[k], pid))
                failure = programs[k] + " under callgrind failed or never painted";
        }
    }
    // The server's own end takes Wine's services and the resident window with it.
    pid_t stopper;
    if (spawn({wineserver, "-k"}, {}, stopper)) waitpid(stopper, nullptr, 0);
    if (resident > 0) waitpid(resident, nullptr, 0);
    waitpid(server, nullptr, 0);
    std::remove(report.c_str());
    rmdir(directory.c_str());
    if (!failure.empty()) {
        std::fprintf(stderr, "bench_wine_startup: %s\n", failure.c_str());
        return 1;
    }

    const auto print = [&](const char* key, double Run::*field, const char* format) {
        std::printf("%s", key);
        for (int k = 0; k < kPrograms; ++k) {
            std::vector<double> values;
            for (const Run& run : results[k])
                values.push_back(run.*field);
            std::printf(format, median(values));
        }
        std::printf("\n");
    };
    print("since_creation_ms", &Run::sinceCreationMs, " %.1f");
    print("since_spawn_ms", &Run::sinceSpawnMs, " %.1f");
    print("process_cpu_ms", &Run::processCpuMs, " %.1f");
    print("server_cpu_ms", &Run::serverCpuMs, " %.1f");
    print("reported_cpu_ms", &Run::reportedCpuMs, " %.1f");
    print("peak_working_set_mib", &Run::peakWorkingSetMiB, " %.1f");
    print("peak_rss_mib", &Run::peakRssMiB, " %.1f");
    std::printf("runs %d\n", runs);
    if (argc == 6) std::printf("callgrind %s\n", argv[5]);
    // Every run, for a closer look: the program, then the fields above in their order.
    for (int k = 0; k < kPrograms; ++k)
        for (const Run& r : results[k])
            std::printf("run %s %.1f %.1f %.1f %.1f %.1f %.1f %.1f\n", names[k], r.sinceCreationMs,
                        r.sinceSpawnMs, r.processCpuMs, r.serverCpuMs, r.reportedCpuMs,
                        r.peakWorkingSetMiB, r.peakRssMiB);
    return 0;
}
