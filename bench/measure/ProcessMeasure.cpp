// Measures the built program from outside, as the player would feel it: a
// whole process from its start to a line it says when it is ready, the time
// it then takes to end, and the processor time it uses while it stands idle.
// The program is told what to do by a host script that ends its waiting with
// a "say" line; the first line on its standard output is that signal.
//
//   quorlin_measure start --runs N --data DIR -- PROGRAM [ARGS...]
//       Each run starts PROGRAM ARGS --data-dir DIR/run-K twice: first on an
//       empty folder (a fresh install), then again on what the first left (a
//       second start). Prints one line per kind of start:
//         start fresh runs=N median_ms=.. min_ms=.. exit_median_ms=.. exit_min_ms=..
//   quorlin_measure idle --settle S --seconds T -- PROGRAM [ARGS...]
//       Starts PROGRAM ARGS, waits for its line, lets S seconds pass, then
//       counts the processor time of all its threads over T seconds:
//         idle cpu_percent=.. seconds=T
// Exits 1 when the program fails, ends before its line, or does not say it
// within a minute.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kReadyTimeoutMs = 60000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of its standard output
};

std::optional<Child> Spawn(const std::vector<std::string>& command) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        std::cerr << "measure: cannot start " << command[0] << ": " << std::strerror(rc) << "\n";
        close(pipeFds[0]);
        return std::nullopt;
    }
    return Child{pid, pipeFds[0]};
}

// Reads until the first whole line; false when the program ends or stays
// silent past the time-out.
bool WaitForLine(const Child& child) {
    std::string seen;
    const auto until = Clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{child.out, POLLIN, 0};
        const int n = poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        char buf[256];
        const ssize_t got = read(child.out, buf, sizeof buf);
        if (got <= 0) return false;
        seen.append(buf, static_cast<size_t>(got));
        if (seen.find('\n') != std::string::npos) return true;
    }
}

// Waits for the end; true when the program ended by itself with 0.
bool Finish(Child& child) {
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    close(child.out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Abandon(Child& child) {
    kill(child.pid, SIGKILL);
    Finish(child);
}

struct Start {
    double readyMs = 0;
    double exitMs = 0;
};

std::optional<Start> TimeOneStart(const std::vector<std::string>& command) {
    const auto begin = Clock::now();
    std::optional<Child> child = Spawn(command);
    if (!child) return std::nullopt;
    if (!WaitForLine(*child)) {
        std::cerr << "measure: " << command[0] << " did not say it was ready\n";
        Abandon(*child);
        return std::nullopt;
    }
    const auto ready = Clock::now();
    if (!Finish(*child)) {
        std::cerr << "measure: " << command[0] << " failed\n";
        return std::nullopt;
    }
    return Start{Ms(ready - begin), Ms(Clock::now() - ready)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Report(const char* kind, const std::vector<Start>& starts) {
    std::vector<double> ready, exit;
    for (const Start& s : starts) ready.push_back(s.readyMs), exit.push_back(s.exitMs);
    std::printf("start %s runs=%zu median_ms=%.1f min_ms=%.1f exit_median_ms=%.1f exit_min_ms=%.1f\n", kind,
                starts.size(), Median(ready), *std::min_element(ready.begin(), ready.end()), Median(exit),
                *std::min_element(exit.begin(), exit.end()));
}

int MeasureStarts(int runs, const fs::path& dataRoot, const std::vector<std::string>& program) {
    std::vector<Start> fresh, second;
    for (int run = 0; run < runs; ++run) {
        const fs::path dir = dataRoot / ("run-" + std::to_string(run));
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        std::vector<std::string> command = program;
        command.insert(command.end(), {"--data-dir", dir.string()});
        for (auto* into : {&fresh, &second}) {
            const std::optional<Start> s = TimeOneStart(command);
            if (!s) return 1;
            into->push_back(*s);
        }
    }
    Report("fresh", fresh);
    Report("second", second);
    return 0;
}

// Processor time of the whole process so far (every thread, ended ones too):
// from the process's processor clock (nanoseconds), else from its counters in
// /proc, which count in clock ticks (10 ms), too coarse for a few seconds of
// an idle program.
std::optional<double> CpuSeconds(pid_t pid) {
    clockid_t clock = 0;
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &now) == 0)
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int MeasureIdle(double settle, double seconds, const std::vector<std::string>& program) {
    std::optional<Child> child = Spawn(program);
    if (!child) return 1;
    if (!WaitForLine(*child)) {
        std::cerr << "measure: " << program[0] << " did not say it was ready\n";
        Abandon(*child);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const auto begin = Clock::now();
    const std::optional<double> before = CpuSeconds(child->pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const std::optional<double> after = CpuSeconds(child->pid);
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    const bool ok = Finish(*child);
    if (!before || !after || !ok) {
        std::cerr << "measure: " << program[0] << (ok ? " could not be read" : " failed") << "\n";
        return 1;
    }
    std::printf("idle cpu_percent=%.2f seconds=%.1f\n", 100.0 * (*after - *before) / wall, wall);
    return 0;
}

int Usage() {
    std::cerr << "usage: quorlin_measure start --runs N --data DIR -- PROGRAM [ARGS...]\n"
                 "       quorlin_measure idle --settle S --seconds T -- PROGRAM [ARGS...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    int runs = 10;
    double settle = 1, seconds = 10;
    fs::path data;
    std::vector<std::string> program;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--") {
            program.assign(argv + i + 1, argv + argc);
            break;
        }
        if (a == "--runs" && hasValue)
            runs = std::atoi(argv[++i]);
        else if (a == "--data" && hasValue)
            data = argv[++i];
        else if (a == "--settle" && hasValue)
            settle = std::atof(argv[++i]);
        else if (a == "--seconds" && hasValue)
            seconds = std::atof(argv[++i]);
        else
            return Usage();
    }
    if (program.empty()) return Usage();
    if (mode == "start" && runs > 0 && !data.empty()) return MeasureStarts(runs, data, program);
    if (mode == "idle" && settle >= 0 && seconds > 0) return MeasureIdle(settle, seconds, program);
    return Usage();
}
