// Start-up benchmark: runs a bare Qt window, the plainest program that paints
// Tessivar's first frame, and Tessivar itself in rotating triples, and
// compares the time from process start to first painted frame and the peak
// resident memory. Several rounds, each judged by its median, show the noise.
//   startup-bench BARE SAME_FRAME TESSIVAR [TRIPLES] [ROUNDS]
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

// Spawns three programs one after another, reads the first-paint time each prints, and reduces the
// figures in stages: runs to a triple's ratios, triples to a round's medians, rounds to the
// closing summary. One run that fails ends the benchmark with status 1, so no figure rests on a
// partial round.
extern char **environ;

namespace {

// Holds one run's figures, and also medians and ratios of runs; in a ratio the two fields are
// plain quotients without units.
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

// Fills `run` and returns true if the program exits with 0 and its output begins with the
// first-paint line; otherwise `run` keeps its old values.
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
    // Taken before the spawn, so creating the process counts too. The child stamps its paint with
    // the same system-wide clock, which is why the two times can be subtracted.
    const long long started = monotonicNow();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, the read loop below would not see end of file and
    // would hang.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }

    std::string output;
    char buffer[256];
    // Drained before waiting: a child blocked on a full pipe could not exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports this child's own usage, whereas RUSAGE_CHILDREN would give the highest peak
    // among the children waited for so far.
    wait4(pid, &status, 0, &usage);

    long long painted = 0;
    // Exit status 0 is not enough: a program that hands over to a running window also returns 0,
    // but prints no time.
    if (std::sscanf(output.c_str(), "first-paint %lld", &painted) != 1 || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return false;
    run.milliseconds = double(painted - started) / 1e6;
    run.peakMebibytes = double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return true;
}

// Takes a copy because it sorts, and needs at least one value. An even count averages the middle
// two: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The order matches the command line's arguments and programNames; the values index both, as well
// as the arrays of runs and medians.
enum Program { Bare, SameFrame, Tessivar, ProgramCount };
constexpr const char *programNames[ProgramCount] = {"bare window", "same frame", "tessivar"};

struct Round
{
    Run medians[ProgramCount];
    // Medians of the ratios within each triple, Tessivar over the other two.
    Run overSameFrame;
    Run overBare;
};

bool runRound(const char *const programs[ProgramCount], int triples, Round &round)
{
    std::vector<double> times[ProgramCount];
    std::vector<double> memory[ProgramCount];
    std::vector<double> ratios[4]; // time and memory over same frame, then over bare
    for (int triple = 0; triple < triples; ++triple) {
        Run runs[ProgramCount];
        for (int k = 0; k < ProgramCount; ++k) {
            // Triple 0 runs 0, 1, 2, triple 1 runs 1, 2, 0, so no program keeps the favourable
            // place. Results are stored by program, not by turn.
            const int which = (triple + k) % ProgramCount; // rotate who goes first
            if (!runOnce(programs[which], runs[which])) {
                std::fprintf(stderr, "%s failed\n", programs[which]);
                return false;
            }
            times[which].push_back(runs[which].milliseconds);
            memory[which].push_back(runs[which].peakMebibytes);
        }
        // Dividing within a triple compares runs made close together, so slow drift of the machine
        // largely cancels. The median of these ratios may differ from the quotient of the printed
        // medians.
        ratios[0].push_back(runs[Tessivar].milliseconds / runs[SameFrame].milliseconds);
        ratios[1].push_back(runs[Tessivar].peakMebibytes / runs[SameFrame].peakMebibytes);
        ratios[2].push_back(runs[Tessivar].milliseconds / runs[Bare].milliseconds);
        ratios[3].push_back(runs[Tessivar].peakMebibytes / runs[Bare].peakMebibytes);
    }
    for (int p = 0; p < ProgramCount; ++p)
        round.medians[p] = {median(times[p]), median(memory[p])};
    round.overSameFrame = {median(ratios[0]), median(ratios[1])};
    round.overBare = {median(ratios[2]), median(ratios[3])};
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup-bench BARE SAME_FRAME TESSIVAR [TRIPLES] [ROUNDS]\n");
        return 2;
    }
    const char *const programs[ProgramCount] = {argv[1], argv[2], argv[3]};
    // atoi gives 0 for text that is not a number, and max raises that to 1, so the medians have a
    // value to work on.
    const int triples = argc > 4 ? std::max(1, std::atoi(argv[4])) : 30;
    const int rounds = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;

    // These figures are thrown away; the pass also shows early that the three programs work.
    Run warmUp;
    for (const char *program : programs) {
        if (!runOnce(program, warmUp)) { // also fills the file cache
            std::fprintf(stderr, "%s did not report its first paint\n", program);
            return 1;
        }
    }

    std::printf("start-up to first paint: %d rounds of %d triples, medians\n", rounds, triples);
    std::vector<Round> results(static_cast<std::size_t>(rounds));
    for (int r = 0; r < rounds; ++r) {
        Round &round = results[std::size_t(r)];
        if (!runRound(programs, triples, round))
            return 1;
        std::printf("round %d\n", r + 1);
        for (int p = 0; p < ProgramCount; ++p)
            std::printf("  %-12s %8.2f ms   peak RSS %7.2f MiB\n", programNames[p],
                        round.medians[p].milliseconds, round.medians[p].peakMebibytes);
        std::printf("  tessivar / same frame   time %6.3f   peak RSS %6.3f\n",
                    round.overSameFrame.milliseconds, round.overSameFrame.peakMebibytes);
        std::printf("  tessivar / bare window  time %6.3f   peak RSS %6.3f\n",
                    round.overBare.milliseconds, round.overBare.peakMebibytes);
        std::fflush(stdout);
    }

    // Round ratios 0.98, 1.01 and 0.99 print as 0.990 (0.980 to 1.010). The parameter is auto
    // because each lambda passed in has its own type.
    const auto spread = [&](auto ratio) {
        double low = 1e9;
        double high = 0;
        std::vector<double> all;
        for (const Round &round : results) {
            low = std::min(low, ratio(round));
            high = std::max(high, ratio(round));
            all.push_back(ratio(round));
        }
        std::printf("%6.3f (%.3f to %.3f)", median(all), low, high);
    };
    std::printf("over all rounds: median of the round medians (lowest to highest)\n");
    std::printf("  tessivar / same frame   time ");
    spread([](const Round &r) { return r.overSameFrame.milliseconds; });
    std::printf("   peak RSS ");
    spread([](const Round &r) { return r.overSameFrame.peakMebibytes; });
    std::printf("   goal: at most 1.00 each\n  tessivar / bare window  time ");
    spread([](const Round &r) { return r.overBare.milliseconds; });
    std::printf("   peak RSS ");
    spread([](const Round &r) { return r.overBare.peakMebibytes; });
    std::printf("   for information\n");
    return 0;
}
