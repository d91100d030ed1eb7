// Start-up benchmark: runs the baseline and Tessivar in alternating pairs and
// compares the time from process start to first painted frame, and the peak
// resident memory.
//   startup-bench BASELINE TESSIVAR [PAIRS]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    double milliseconds = 0;
    double peakMebibytes = 0;
};

long long monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool runOnce(const char *program, Run &run)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char *argv[] = {const_cast<char *>(program), nullptr};

    pid_t pid = 0;
    const long long started = monotonicNow();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }

    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    long long painted = 0;
    if (std::sscanf(output.c_str(), "first-paint %lld", &painted) != 1 || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return false;
    run.milliseconds = double(painted - started) / 1e6;
    run.peakMebibytes = double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup-bench BASELINE TESSIVAR [PAIRS]\n");
        return 2;
    }
    const int pairs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 30;
    const char *programs[2] = {argv[1], argv[2]};
    std::vector<double> times[2];
    std::vector<double> memory[2];

    Run warmUp;
    for (const char *program : programs) {
        if (!runOnce(program, warmUp)) { // also fills the file cache
            std::fprintf(stderr, "%s did not report its first paint\n", program);
            return 1;
        }
    }
    for (int pair = 0; pair < pairs; ++pair) {
        for (int k = 0; k < 2; ++k) {
            const int which = (pair % 2 == 0) ? k : 1 - k; // alternate who goes first
            Run run;
            if (!runOnce(programs[which], run)) {
                std::fprintf(stderr, "%s failed\n", programs[which]);
                return 1;
            }
            times[which].push_back(run.milliseconds);
            memory[which].push_back(run.peakMebibytes);
        }
    }

    const double baseTime = median(times[0]);
    const double ownTime = median(times[1]);
    const double baseMemory = median(memory[0]);
    const double ownMemory = median(memory[1]);
    std::printf("start-up to first paint, median of %d paired runs\n", pairs);
    std::printf("  baseline   %8.2f ms   peak RSS %7.2f MiB\n", baseTime, baseMemory);
    std::printf("  tessivar   %8.2f ms   peak RSS %7.2f MiB\n", ownTime, ownMemory);
    std::printf("  ratio      %8.3f      peak RSS %7.3f   (goal: at most 1.10 each)\n",
                ownTime / baseTime, ownMemory / baseMemory);
    return 0;
}
