// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Launches programs as a user would and measures them from outside:
//
//   launch startup RUNS LINGER_MS PROGRAM YARDSTICK [NAME [SUFFIX]]
//       RUNS launches of each program, alternating (ABAB..., the order flipped every round), after
//       one untimed warm-up launch of each. Reports the median time to the first painted frame
//       (printed by the programs' own probe, bench/firstpaint.h) and the median peak RSS
//       (ru_maxrss from wait4), and the ratio of PROGRAM to YARDSTICK. NAME (default "bare")
//       names the yardstick in the results; only the bare window's ratios carry the targets.
//       SUFFIX is appended to every metric's name, e.g. "_scale2" for a run under QT_SCALE_FACTOR=2.
//   launch idle SECONDS SETTLE_S PROGRAM
//       Starts PROGRAM, lets it settle, then measures the CPU time of all its threads over SECONDS
//       (nanosecond run times from /proc/<pid>/task/*/schedstat, cross-checked against the
//       utime+stime ticks of /proc/<pid>/stat) and reports it as per cent of one core.
//
// Results are printed as "RESULT,metric,value,unit,target,verdict" lines for bench/run.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void result(const char *metric, double value, const char *unit, const std::string &target, bool met)
{
    std::printf("RESULT,%s,%.4g,%s,%s,%s\n", metric, value, unit, target.c_str(), met ? "met" : "MISSED");
}

[[noreturn]] void die(const char *what)
{
    std::fprintf(stderr, "launch: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
}

struct Launch {
    double firstPaintMs = -1;
    double maxRssMiB = -1;
};

// Runs `program` to its end; its stdout is read for the probe's line.
Launch runOnce(const std::string &program, int lingerMs)
{
    int out[2];
    if (pipe(out) != 0)
        die("pipe");
    const long long t0 = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0)
        die("fork");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("SHISOKU_BENCH_T0_NS", std::to_string(t0).c_str(), 1);
        setenv("SHISOKU_BENCH_LINGER_MS", std::to_string(lingerMs).c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            die("read");
        text.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        die("wait4");
    Launch launch;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "launch: %s failed (status %d)\n", program.c_str(), status);
        std::exit(1);
    }
    const auto at = text.find("first-paint-ms ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "launch: %s printed no first paint\n", program.c_str());
        std::exit(1);
    }
    launch.firstPaintMs = std::atof(text.c_str() + at + 15);
    launch.maxRssMiB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    return launch;
}

int startup(int runs, int lingerMs, const std::string &program, const std::string &bare,
            const std::string &name, const std::string &suffix)
{
    runOnce(program, lingerMs); // warm the page cache and the font caches
    runOnce(bare, lingerMs);
    std::vector<double> paintP, paintB, rssP, rssB;
    std::printf("%-5s %-8s %12s %12s\n", "run", "which", "paint ms", "maxrss MiB");
    for (int i = 0; i < runs; ++i) {
        for (int j = 0; j < 2; ++j) {
            const bool programTurn = (i % 2 == 0) == (j == 0);
            const Launch l = runOnce(programTurn ? program : bare, lingerMs);
            (programTurn ? paintP : paintB).push_back(l.firstPaintMs);
            (programTurn ? rssP : rssB).push_back(l.maxRssMiB);
            std::printf("%-5d %-8s %12.2f %12.2f\n", i + 1, programTurn ? "program" : name.c_str(),
                        l.firstPaintMs, l.maxRssMiB);
        }
    }
    const double tP = median(paintP), tB = median(paintB), mP = median(rssP), mB = median(rssB);
    const bool targets = name == "bare";
    const auto ratio = [&](const char *metric, double value) {
        result((std::string(metric) + "_vs_" + name + suffix).c_str(), value, "x", targets ? "<= 1.15" : "",
               !targets || value <= 1.15);
    };
    if (targets)
        result(("startup_first_paint_program" + suffix).c_str(), tP, "ms", "", true);
    result(("startup_first_paint_" + name + suffix).c_str(), tB, "ms", "", true);
    ratio("startup_ratio", tP / tB);
    if (targets)
        result(("peak_rss_program" + suffix).c_str(), mP, "MiB", "", true);
    result(("peak_rss_" + name + suffix).c_str(), mB, "MiB", "", true);
    ratio("peak_rss_ratio", mP / mB);
    return 0;
}

// Run time in ns of every thread of `pid` (schedstat), and utime+stime ticks of the process.
long long threadRunNs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *tasks = opendir(dir.c_str());
    if (!tasks)
        return -1;
    long long total = 0;
    while (dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(dir + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        if (stat >> ns)
            total += ns;
    }
    closedir(tasks);
    return total;
}

long long processTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // Fields after the parenthesised command name; utime and stime are fields 14 and 15.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime + stime;
}

int idle(int seconds, int settle, const std::string &program)
{
    const pid_t pid = fork();
    if (pid < 0)
        die("fork");
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const long long ns0 = threadRunNs(pid), ticks0 = processTicks(pid), wall0 = monotonicNs();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long long ns1 = threadRunNs(pid), ticks1 = processTicks(pid), wall1 = monotonicNs();
    int status = 0;
    const bool stillRunning = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    if (!stillRunning || ns0 < 0) {
        std::fprintf(stderr, "launch: %s ended during the idle measurement\n", program.c_str());
        return 1;
    }
    const double wall = (wall1 - wall0) / 1e9;
    const double percent = (ns1 - ns0) / 1e9 / wall * 100;
    const double tickPercent = double(ticks1 - ticks0) / double(sysconf(_SC_CLK_TCK)) / wall * 100;
    std::printf("idle: %.1f s, %.2f ms CPU (schedstat), %lld ticks (stat)\n", wall,
                (ns1 - ns0) / 1e6, ticks1 - ticks0);
    result("idle_cpu", percent, "% of one core", "<= 0.1", percent <= 0.1);
    result("idle_cpu_stat_ticks", tickPercent, "% of one core", "cross-check", true);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" && argc >= 6 && argc <= 8)
        return startup(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv[5],
                       argc >= 7 ? argv[6] : "bare", argc == 8 ? argv[7] : "");
    if (mode == "idle" && argc == 5)
        return idle(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    std::fprintf(stderr, "usage: launch startup RUNS LINGER_MS PROGRAM YARDSTICK [NAME [SUFFIX]]\n"
                         "       launch idle SECONDS SETTLE_S PROGRAM\n");
    return 2;
}
