// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How often a program wakes up while nobody touches it:
//
//   idle_wakeups NAME TARGET_PER_S SECONDS SETTLE_S PROGRAM [ARGS...]
//
// Starts PROGRAM (its output discarded), lets it settle for SETTLE_S seconds, then counts over
// SECONDS the context switches of every one of its threads (voluntary_ctxt_switches plus
// nonvoluntary_ctxt_switches in /proc/<pid>/task/<tid>/status). A thread sleeping in poll() makes
// none; each timer tick or other wake-up of an event loop makes at least one. Unlike CPU time this
// count does not depend on how busy the machine is. Prints the count of each thread and the
// line "RESULT,idle_wakeups_NAME,<per second>,per s,<= TARGET_PER_S,<verdict>" for bench/run.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct ThreadCount {
    std::string name;
    long long switches = 0;
};

long long field(const std::string &status, const char *key)
{
    const size_t at = status.find(key);
    return at == std::string::npos ? 0 : std::atoll(status.c_str() + at + std::strlen(key));
}

std::string slurp(const std::string &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Context switches of every thread of `pid` so far, by thread id.
std::map<int, ThreadCount> sample(pid_t pid)
{
    std::map<int, ThreadCount> counts;
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(taskDir.c_str());
    if (!dir)
        return counts;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string base = taskDir + "/" + entry->d_name;
        const std::string status = slurp(base + "/status");
        std::string name = slurp(base + "/comm");
        if (!name.empty() && name.back() == '\n')
            name.pop_back();
        counts[std::atoi(entry->d_name)] = {name, field(status, "\nvoluntary_ctxt_switches:")
                                                      + field(status, "\nnonvoluntary_ctxt_switches:")};
    }
    closedir(dir);
    return counts;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: idle_wakeups NAME TARGET_PER_S SECONDS SETTLE_S PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string name = argv[1];
    const double target = std::atof(argv[2]);
    const int seconds = std::atoi(argv[3]);
    const int settle = std::atoi(argv[4]);

    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("idle_wakeups: fork");
        return 2;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execv(argv[5], argv + 5);
        std::_Exit(127);
    }

    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const auto before = sample(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto after = sample(pid);
    int status = 0;
    const bool alive = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    if (!alive || after.empty()) {
        std::fprintf(stderr, "idle_wakeups: %s ended before the measurement was over\n", argv[5]);
        return 2;
    }

    long long total = 0;
    std::printf("idle wake-ups of %s over %d s:", name.c_str(), seconds);
    for (const auto &[tid, now] : after) {
        const auto then = before.find(tid);
        const long long count = now.switches - (then == before.end() ? 0 : then->second.switches);
        total += count;
        std::printf(" %s %lld;", now.name.c_str(), count);
    }
    std::printf(" total %lld\n", total);
    const double perSecond = double(total) / seconds;
    char targetText[32];
    std::snprintf(targetText, sizeof targetText, "<= %g", target);
    std::printf("RESULT,idle_wakeups_%s,%.3g,per s,%s,%s\n", name.c_str(), perSecond, targetText,
                perSecond <= target ? "met" : "MISSED");
    return 0;
}
